#include "http/listener.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <cerrno>

#include "http/connection.h"
#include "ops/server_log.h"

namespace DravikServer {
namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr auto ACCEPT_RETRY_PAUSE = std::chrono::milliseconds(50);
// The most connections one turn of the listener takes.
constexpr int ACCEPT_BATCH = 64;
constexpr std::string_view BUSY_ANSWER =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nRetry-After: 1\r\nConnection: close\r\n\r\n";

bool IsOutOfDescriptors(const boost::system::error_code& ec) {
    return ec.category() == boost::system::system_category() && (ec.value() == EMFILE || ec.value() == ENFILE);
}

}  // namespace

bool IsTransientAcceptError(const boost::system::error_code& ec) {
    if (ec.category() != boost::system::system_category()) return false;
    switch (ec.value()) {
        case ECONNABORTED:
        case EINTR:
        case EAGAIN:
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
        case EPROTO:
        case EPERM:
        // Linux hands the new connection's pending network errors to accept.
        case ENETDOWN:
        case ENOPROTOOPT:
        case EHOSTDOWN:
        case ENONET:
        case EHOSTUNREACH:
        case EOPNOTSUPP:
        case ENETUNREACH:
        case ETIMEDOUT:
        case ECONNRESET:
            return true;
        default:
            return false;
    }
}

Listener::Listener(IoThreads& threads, ServerContext& context, std::function<void()> onFatal)
    : threads_(threads),
      context_(context),
      onFatal_(std::move(onFatal)),
      acceptor_(threads.first()),
      retry_(threads.first()) {}

std::optional<int> Listener::Bind(const std::string& host, int port) {
    boost::system::error_code ec;
    auto address = net::ip::make_address(host, ec);
    if (ec) {
        tcp::resolver resolver(threads_.first());
        const auto found = resolver.resolve(host, std::to_string(port), ec);
        if (ec || found.empty()) return std::nullopt;
        address = found.begin()->endpoint().address();
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
    // Accepting on in a turn stops when no connection waits.
    if (!ec) acceptor_.non_blocking(true, ec);
    if (ec) return std::nullopt;
    return acceptor_.local_endpoint().port();
}

void Listener::Start() {
    net::post(acceptor_.get_executor(), [this] { Accept(); });
}

void Listener::Stop() {
    net::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        retry_.cancel();
    });
}

void Listener::Accept() {
    acceptor_.async_accept(threads_.Next(), peer_, [this](boost::system::error_code ec, tcp::socket socket) {
        OnAccept(ec, std::move(socket));
    });
}

void Listener::OnAccept(boost::system::error_code ec, tcp::socket socket) {
    if (context_.stopping || !acceptor_.is_open()) return;
    if (ec) {
        if (!IsTransientAcceptError(ec)) {
            LogLine(LogLevel::Error, "cannot accept connections: " + ec.message());
            onFatal_();
            return;
        }
        LogLine(LogLevel::Warning, "accepting a connection failed, trying again: " + ec.message());
        // Out of descriptors, the connection idle the longest gives its own.
        if (IsOutOfDescriptors(ec)) {
            if (const auto victim = context_.table.TakeVictim()) victim->Close();
        }
        retry_.expires_after(ACCEPT_RETRY_PAUSE);
        retry_.async_wait([this](boost::system::error_code waited) {
            if (!waited) Accept();
        });
        return;
    }
    Admit(std::move(socket));
    // The connections that came with this one are taken now, each handed to its thread, so that in
    // a burst none waits for those before it to be set up. A failure is left to the next accept.
    for (int i = 1; i < ACCEPT_BATCH; ++i) {
        auto next = acceptor_.accept(threads_.Next(), peer_, ec);
        if (ec) break;
        Admit(std::move(next));
    }
    Accept();
}

void Listener::Admit(tcp::socket socket) {
    if (context_.table.size() >= context_.limits.maxConnections) {
        if (const auto victim = context_.table.TakeVictim()) {
            victim->Close();
        } else {
            RefuseBusy(socket);
            return;
        }
    }
    std::make_shared<Connection>(std::move(socket), peer_, context_)->Start();
}

// Every connection is in the middle of a request: the new one is told so at once.
void Listener::RefuseBusy(tcp::socket& socket) {
    LogLine(LogLevel::Warning, "a connection was refused: every connection is busy");
    context_.metrics.CountRequest(static_cast<std::size_t>(Route::Other), 503, 0);
    boost::system::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(net::buffer(BUSY_ANSWER.data(), BUSY_ANSWER.size()), ignored);
    socket.close(ignored);
}

}  // namespace DravikServer
