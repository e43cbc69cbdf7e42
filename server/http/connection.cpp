#include "http/connection.h"

#include <sys/sendfile.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/read_size.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "http/request_log.h"
#include "ops/server_log.h"

namespace DravikServer {
namespace {

namespace beast = boost::beast;
namespace net = boost::asio;

constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
// Room in the read buffer beyond the head's limit, so that a head over the limit is reported as such.
constexpr std::size_t BUFFER_SLACK = 4096;
// What one turn of a file's answer sends before the other connections of the thread have theirs.
constexpr std::size_t FILE_PIECE = 512 << 10;
constexpr auto NO_DEADLINE = std::chrono::steady_clock::time_point::max();

bool IsParseError(const beast::error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_method).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

http::status StatusOfParseError(const beast::error_code& ec) {
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
        return http::status::request_header_fields_too_large;
    if (ec == http::error::body_limit) return http::status::payload_too_large;
    return http::status::bad_request;
}

}  // namespace

Connection::Connection(net::ip::tcp::socket socket, const net::ip::tcp::endpoint& peer, ServerContext& context)
    : context_(context),
      socket_(std::move(socket)),
      buffer_(context.limits.headBytes + BUFFER_SLACK),
      client_(peer.address().to_string()),
      watchdog_(socket_.get_executor()) {}

Connection::~Connection() {
    if (!tracked_) return;
    context_.table.Remove(handle_);
    context_.metrics.ConnectionClosed();
}

// The rest is done on the connection's own thread, after the listener has taken the connections
// that arrived with it.
void Connection::Start() {
    handle_ = context_.table.Add(weak_from_this());
    tracked_ = true;
    context_.metrics.ConnectionOpened();
    net::post(socket_.get_executor(), [self = shared_from_this()] {
        beast::error_code ignored;
        self->socket_.set_option(net::ip::tcp::no_delay(true), ignored);
        // Asio would make it so at the first read; sendfile relies on it from the start.
        self->socket_.non_blocking(true, ignored);
        self->ReadRequest();
    });
}

void Connection::Close() {
    net::post(socket_.get_executor(), [self = shared_from_this()] { self->CloseNow(); });
}

void Connection::CloseWhenIdle() {
    net::post(socket_.get_executor(), [self = shared_from_this()] {
        const auto phase = self->phase_;
        if (phase == ConnectionPhase::Idle || phase == ConnectionPhase::Head || phase == ConnectionPhase::Closing)
            self->CloseNow();
    });
}

// What is pending on the socket ends with an error; the watchdog lets go of the connection.
void Connection::CloseNow() {
    beast::error_code ignored;
    socket_.close(ignored);
    watchdog_.cancel();
    watched_ = NO_DEADLINE;
}

void Connection::SetPhase(ConnectionPhase phase) {
    phase_ = phase;
    context_.table.SetPhase(handle_, phase);
}

void Connection::SetDeadline(Clock::time_point deadline) {
    deadline_ = deadline;
    if (deadline < watched_) Watch(deadline);
}

// The watchdog sleeps no longer than a head may take, so that the head of the next request on a
// kept-alive connection, whose deadline comes sooner than the idle one, never has to wake it
// sooner: the requests of a busy connection cost it nothing.
void Connection::Watch(Clock::time_point at) {
    if (!socket_.is_open()) return;
    watched_ = std::min(at, Clock::now() + context_.limits.headTimeout);
    watchdog_.expires_at(watched_);
    watchdog_.async_wait(beast::bind_front_handler(&Connection::OnWatch, shared_from_this()));
}

void Connection::OnWatch(beast::error_code ec) {
    // Cancelled, or set again since it expired.
    if (ec || watchdog_.expiry() > Clock::now()) return;
    watched_ = NO_DEADLINE;
    if (Clock::now() >= deadline_) {
        timedOut_ = true;
        return CloseNow();
    }
    if (deadline_ != NO_DEADLINE) Watch(deadline_);
}

// The connection waits for the next request as long as an idle connection may; the head's own
// deadline runs from its first byte, so that byte is waited for here rather than by the parser,
// which answers only once it has a whole head. A request already in the buffer (pipelined) has
// its head's deadline from now.
void Connection::ReadRequest() {
    if (context_.stopping) {
        Shutdown();
        return;
    }
    parser_.emplace(context_.limits, context_.budget);
    route_ = Route::Other;
    // Until the request line is read ("-" assigned with assign(): GCC 12 warns wrongly of "= \"-\"").
    method_.assign(1, '-');
    path_.assign(1, '-');
    if (buffer_.size() > 0) return ReadHead();
    requestStart_ = Clock::now();
    SetPhase(ConnectionPhase::Idle);
    SetDeadline(requestStart_ + context_.limits.idleTimeout);
    // As much as the parser would read: little for a new connection, what it has grown to since.
    const auto room = beast::read_size(buffer_, buffer_.max_size());
    socket_.async_read_some(buffer_.prepare(room), [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
        if (ec) return self->OnReadError(self->timedOut_ ? beast::error::timeout : ec);
        self->buffer_.commit(bytes);
        self->ReadHead();
    });
}

void Connection::ReadHead() {
    requestStart_ = Clock::now();
    SetPhase(ConnectionPhase::Head);
    SetDeadline(requestStart_ + context_.limits.headTimeout);
    ReadSome();
}

void Connection::ReadSome() {
    http::async_read_some(socket_, buffer_, *parser_, beast::bind_front_handler(&Connection::OnRead, shared_from_this()));
}

void Connection::OnRead(beast::error_code ec, std::size_t) {
    if (ec) return OnReadError(timedOut_ ? beast::error::timeout : ec);
    if (!parser_->is_header_done()) return ReadSome();
    if (phase_ == ConnectionPhase::Head) return OnHead();
    if (!parser_->is_done()) return ReadSome();
    Dispatch();
}

void Connection::OnReadError(beast::error_code ec) {
    const auto& head = parser_->head();
    if (!head.methodText.empty()) {
        method_ = head.methodText;
        path_ = head.target.substr(0, head.target.find('?'));
    }
    // A deadline has passed: the watchdog has closed the socket already.
    if (ec == beast::error::timeout) {
        if (phase_ == ConnectionPhase::Head || phase_ == ConnectionPhase::Body) {
            status_ = static_cast<int>(http::status::request_timeout);
            CountRequest();
            Finish();
        }
        return;
    }
    if (IsParseError(ec)) return Respond(Refusal(parser_->refusal().value_or(StatusOfParseError(ec))));
    // The client has gone, or the server closed the connection.
    CloseNow();
}

// The head is read: the router says where the request goes, and how much body it may bring.
void Connection::OnHead() {
    const auto& head = parser_->head();
    method_ = head.methodText;
    path_ = head.target.substr(0, head.target.find('?'));
    auto admission = context_.router.Admit(head);
    route_ = admission.route;
    if (admission.refusal) return Respond(std::move(*admission.refusal));
    if (const auto refused = parser_->AllowBody(admission.bodyBytes)) return Respond(Refusal(*refused));
    if (parser_->is_done()) return Dispatch();
    SetPhase(ConnectionPhase::Body);
    SetDeadline(Clock::now() + context_.limits.bodyTimeout);
    // A client that waits for leave to send its body gets it, now that the head has been taken.
    if (beast::iequals(head.fields[http::field::expect], "100-continue") && buffer_.size() == 0) {
        net::async_write(socket_, net::buffer(CONTINUE.data(), CONTINUE.size()),
                         [self = shared_from_this()](beast::error_code written, std::size_t) {
                             if (written) return self->CloseNow();
                             self->ReadSome();
                         });
        return;
    }
    ReadSome();
}

void Connection::Dispatch() {
    SetPhase(ConnectionPhase::Busy);
    SetDeadline(NO_DEADLINE);
    context_.router.Handle(route_, parser_->TakeHead(), parser_->TakeBody(), [self = shared_from_this()](Answer answer) {
        net::dispatch(self->socket_.get_executor(), [self, answer = std::move(answer)]() mutable {
            self->Respond(std::move(answer));
        });
    });
}

void Connection::Respond(Answer answer) {
    // A body that was not read to its end may still be arriving: the connection cannot go on.
    const bool bodyUnread = !parser_->is_done();
    keepAlive_ = !answer.close && !bodyUnread && parser_->keep_alive() && !context_.stopping;
    linger_ = bodyUnread;
    SetPhase(ConnectionPhase::Busy);

    response_.emplace();
    auto& response = *response_;
    static_cast<http::fields&>(response.base()) = std::move(answer.fields);
    response.result(answer.status);
    response.version(parser_->is_header_done() && parser_->head().version == 10 ? 10 : 11);
    response.set("X-Content-Type-Options", "nosniff");
    response.keep_alive(keepAlive_);
    const auto code = static_cast<int>(answer.status);
    if (answer.status != http::status::not_modified && answer.status != http::status::no_content) {
        response.content_length(AnswerBody::size(answer.body));
        if (!answer.headOnly) response.body() = std::move(answer.body);
    }
    status_ = code;
    // Counted before the first byte goes out, so that a client that has its answer finds it counted.
    CountRequest();
    serializer_.emplace(response);
    sendsFile_ = response.body().file.open();
    fileSent_ = 0;
    serializer_->split(sendsFile_);
    WriteSome();
}

// Written a piece at a time, each with its own deadline: a large file may take long for a slow
// client, a client that takes nothing at all is dropped.
void Connection::WriteSome() {
    SetDeadline(Clock::now() + context_.limits.writeStallTimeout);
    http::async_write_some(socket_, *serializer_, beast::bind_front_handler(&Connection::OnWrite, shared_from_this()));
}

void Connection::OnWrite(beast::error_code ec, std::size_t) {
    if (ec) {
        // The answer could not be sent whole: the client gets a cut-off answer and no more.
        keepAlive_ = false;
        linger_ = false;
        return Finish();
    }
    if (serializer_->is_done()) return Finish();
    if (sendsFile_ && serializer_->is_header_done()) return SendFile();
    WriteSome();
}

// A file's part goes from the page cache to the socket, never through the server, a piece a turn.
// A file system that cannot do that has the file read and written instead.
void Connection::SendFile() {
    const auto& body = response_->body();
    auto offset = static_cast<off_t>(body.offset + fileSent_);
    const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(body.length - fileSent_, FILE_PIECE));
    ssize_t sent = 0;
    do {
        sent = ::sendfile(socket_.native_handle(), body.file.fd(), &offset, piece);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0 && (errno == EINVAL || errno == ENOSYS) && fileSent_ == 0) {
        sendsFile_ = false;
        return WriteSome();
    }
    // The client has gone, or the file shrank while it was sent: the answer is cut short.
    if (sent == 0 || (sent < 0 && errno != EAGAIN)) return OnWrite(net::error::broken_pipe, 0);
    if (sent > 0) fileSent_ += static_cast<std::uint64_t>(sent);
    if (fileSent_ == body.length) return Finish();
    SetDeadline(Clock::now() + context_.limits.writeStallTimeout);
    socket_.async_wait(net::ip::tcp::socket::wait_write, [self = shared_from_this()](beast::error_code ec) {
        if (ec) return self->OnWrite(ec, 0);
        self->SendFile();
    });
}

void Connection::CountRequest() const {
    const double seconds = std::chrono::duration<double>(Clock::now() - requestStart_).count();
    context_.metrics.CountRequest(static_cast<std::size_t>(route_), status_, seconds);
}

void Connection::Finish() {
    LogRequest(status_);
    serializer_.reset();
    response_.reset();
    parser_.reset();
    if (!socket_.is_open()) return;
    if (keepAlive_) return ReadRequest();
    if (linger_) return Linger();
    Shutdown();
}

void Connection::LogRequest(int status) const {
    if (!LogEnabled(LogLevel::Info)) return;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - requestStart_).count();
    LogRequestLine(RequestLogLine(client_, method_, path_, status, ms));
}

// After a refusal the client may still be sending what was refused: it is read and thrown away for a
// moment, so that the close does not reset the connection before the answer has been read.
void Connection::Linger() {
    SetPhase(ConnectionPhase::Closing);
    beast::error_code ignored;
    socket_.shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    SetDeadline(Clock::now() + context_.limits.lingerTimeout);
    lingered_ = 0;
    DrainSome();
}

void Connection::DrainSome() {
    buffer_.consume(buffer_.size());
    socket_.async_read_some(buffer_.prepare(BUFFER_SLACK), [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
        self->lingered_ += bytes;
        if (ec || self->lingered_ > self->context_.limits.lingerBytes) return self->CloseNow();
        self->DrainSome();
    });
}

void Connection::Shutdown() {
    SetPhase(ConnectionPhase::Closing);
    beast::error_code ignored;
    socket_.shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    CloseNow();
}

}  // namespace DravikServer
