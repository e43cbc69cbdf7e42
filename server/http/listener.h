#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <functional>
#include <optional>
#include <string>

#include "http/io_threads.h"
#include "http/server_context.h"

namespace DravikServer {

// Whether a failed accept leaves the listening socket usable, so that accepting goes on after a
// pause: a client that gave up, a network error of the new connection, or no descriptor or memory to
// spare for now. Any other failure means the socket itself is broken.
bool IsTransientAcceptError(const boost::system::error_code& ec);

// Accepts the connections on the first io thread and gives each to the io threads in turn, keeping
// their number under the cap. A transient failure is logged and accepting resumes a moment later;
// another one ends the server through `onFatal`.
class Listener {
public:
    Listener(IoThreads& threads, ServerContext& context, std::function<void()> onFatal);

    // Binds and listens; the port, or none when the address cannot be used.
    std::optional<int> Bind(const std::string& host, int port);
    void Start();
    // Closes the socket: no connection is accepted after it.
    void Stop();

private:
    void Accept();
    void OnAccept(boost::system::error_code ec, boost::asio::ip::tcp::socket socket);
    void Admit(boost::asio::ip::tcp::socket socket);
    void RefuseBusy(boost::asio::ip::tcp::socket& socket);

    IoThreads& threads_;
    ServerContext& context_;
    std::function<void()> onFatal_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::ip::tcp::endpoint peer_;  // of the connection accepted last
    boost::asio::steady_timer retry_;
};

}  // namespace DravikServer
