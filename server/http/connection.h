#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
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
// it. Everything it does runs on its own strand.
class Connection final : public TrackedConnection, public std::enable_shared_from_this<Connection> {
public:
    Connection(boost::asio::ip::tcp::socket socket, ServerContext& context);
    ~Connection() override;

    void Start();

    void Close() override;
    void CloseWhenIdle() override;

private:
    using Clock = std::chrono::steady_clock;

    void ReadRequest();
    void ReadSome();
    void OnRead(boost::beast::error_code ec, std::size_t bytes);
    void OnReadError(boost::beast::error_code ec);
    void OnHead();
    void Dispatch();
    void Respond(Answer answer);
    void WriteSome();
    void OnWrite(boost::beast::error_code ec, std::size_t bytes);
    void Finish();
    void Linger();
    void DrainSome();
    void Shutdown();
    void SetPhase(ConnectionPhase phase);
    void CountRequest() const;
    void LogRequest(int status) const;

    ServerContext& context_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::string client_;
    ConnectionTable::Handle handle_{};
    bool tracked_ = false;

    ConnectionPhase phase_ = ConnectionPhase::Idle;
    Clock::time_point deadline_;
    Clock::time_point requestStart_;
    std::optional<RequestParser> parser_;
    Route route_ = Route::Other;
    std::string method_;  // for the log line
    std::string path_;
    int status_ = 0;

    using Response = boost::beast::http::response<AnswerBody>;
    std::optional<Response> response_;
    std::optional<boost::beast::http::serializer<false, AnswerBody>> serializer_;
    bool keepAlive_ = false;
    bool linger_ = false;
    std::size_t lingered_ = 0;
};

}  // namespace DravikServer
