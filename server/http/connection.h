#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/serializer.hpp>
#include <memory>
#include <optional>
#include <string>

#include "http/answer.h"
#include "http/request_parser.h"
#include "http/server_context.h"

namespace DravikServer {

// One client connection: reads its requests one after another within the limits and deadlines,
// hands each to the router, writes the answer and keeps the connection alive when both sides want
// it. Everything it does runs on the io thread it was given.
class Connection final : public TrackedConnection, public std::enable_shared_from_this<Connection> {
public:
    Connection(boost::asio::ip::tcp::socket socket, const boost::asio::ip::tcp::endpoint& peer, ServerContext& context);
    ~Connection() override;

    void Start();

    void Close() override;
    void CloseWhenIdle() override;

private:
    using Clock = std::chrono::steady_clock;

    void ReadRequest();
    void ReadHead();
    void ReadSome();
    void OnRead(boost::beast::error_code ec, std::size_t bytes);
    void OnReadError(boost::beast::error_code ec);
    void OnHead();
    void Dispatch();
    void Respond(Answer answer);
    void WriteSome();
    void OnWrite(boost::beast::error_code ec, std::size_t bytes);
    void SendFile();
    void Finish();
    void Linger();
    void DrainSome();
    void Shutdown();
    void CloseNow();
    void SetPhase(ConnectionPhase phase);
    void SetDeadline(Clock::time_point deadline);
    void Watch(Clock::time_point at);
    void OnWatch(boost::beast::error_code ec);
    void CountRequest() const;
    void LogRequest(int status) const;

    ServerContext& context_;
    boost::asio::ip::tcp::socket socket_;
    boost::beast::flat_buffer buffer_;
    std::string client_;
    ConnectionTable::Handle handle_{};
    bool tracked_ = false;

    ConnectionPhase phase_ = ConnectionPhase::Idle;
    // When the step the connection is in must be over (none while its answer is made), and when the
    // watchdog wakes to see: a deadline that moves later costs nothing, an earlier one wakes it
    // sooner; a connection past its deadline is closed.
    Clock::time_point deadline_ = Clock::time_point::max();
    Clock::time_point watched_ = Clock::time_point::max();
    boost::asio::steady_timer watchdog_;
    bool timedOut_ = false;
    Clock::time_point requestStart_;
    std::optional<RequestParser> parser_;
    Route route_ = Route::Other;
    std::string method_;  // for the log line
    std::string path_;
    int status_ = 0;

    using Response = boost::beast::http::response<AnswerBody>;
    std::optional<Response> response_;
    std::optional<boost::beast::http::serializer<false, AnswerBody>> serializer_;
    bool sendsFile_ = false;  // the body goes out with sendfile once the serializer has written the head
    std::uint64_t fileSent_ = 0;
    bool keepAlive_ = false;
    bool linger_ = false;
    std::size_t lingered_ = 0;
};

}  // namespace DravikServer
