#pragma once

#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/fields.hpp>
#include <boost/beast/http/status.hpp>
#include <optional>
#include <string>

#include "http/body_budget.h"
#include "http/http_limits.h"

namespace DravikServer {

namespace http = boost::beast::http;

// The request line and header fields of one request.
struct RequestHead {
    http::verb method = http::verb::unknown;
    std::string methodText;
    std::string target;
    unsigned version = 11;
    http::fields fields;
};

// Reads one request within the limits: the request line, each header line, their count and the
// whole head, and a body only as large as the route allows, whatever its framing. The only transfer
// coding taken is "chunked" alone; with any other the length of the body would be a guess, and a
// proxy in front might guess otherwise (a smuggled request).
class RequestParser final : public http::basic_parser<true> {
public:
    RequestParser(const HttpLimits& limits, BodyBudget& budget);

    const RequestHead& head() const { return head_; }
    // Once the request is read, for the router: the parser keeps only its framing.
    RequestHead TakeHead() { return std::move(head_); }
    std::string TakeBody() { return std::move(body_); }

    // Once the head is read: how many bytes of body this request may carry (none for most routes).
    // A body of known length takes its share of the budget at once. The refusal of a body that is
    // too large (413), of unknown length (411) or that the budget has no room for now (503); none
    // when it may be read.
    std::optional<http::status> AllowBody(std::size_t bytes);

    // The answer to a request that was refused while it was read; none for a malformed one, whose
    // parse error tells what went wrong.
    std::optional<http::status> refusal() const { return refusal_; }

private:
    void Refuse(http::status status, boost::beast::error_code& ec);
    std::size_t TakeBody(boost::beast::string_view bytes, boost::beast::error_code& ec);

    void on_request_impl(http::verb method, boost::beast::string_view methodText, boost::beast::string_view target,
                         int version, boost::beast::error_code& ec) override;
    void on_response_impl(int, boost::beast::string_view, int, boost::beast::error_code&) override {}
    void on_field_impl(http::field name, boost::beast::string_view nameText, boost::beast::string_view value,
                       boost::beast::error_code& ec) override;
    void on_header_impl(boost::beast::error_code&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>& contentLength,
                           boost::beast::error_code& ec) override;
    std::size_t on_body_impl(boost::beast::string_view bytes, boost::beast::error_code& ec) override;
    void on_chunk_header_impl(std::uint64_t size, boost::beast::string_view extensions,
                              boost::beast::error_code& ec) override;
    std::size_t on_chunk_body_impl(std::uint64_t remain, boost::beast::string_view bytes,
                                   boost::beast::error_code& ec) override;
    void on_finish_impl(boost::beast::error_code&) override {}

    const HttpLimits& limits_;
    BodyBudget::Share share_;
    RequestHead head_;
    std::size_t fieldCount_ = 0;
    std::size_t allowedBody_ = 0;
    std::string body_;
    std::optional<http::status> refusal_;
};

}  // namespace DravikServer
