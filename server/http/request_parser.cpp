/*
 * Implements the callbacks of Beast's parser so that the limits are checked while a request is
 * being parsed. The request line and fields fill head_; the body, whole or in chunks, goes through
 * TakeBody into body_. AllowBody has to be called between the two, since allowedBody_ starts at
 * zero and any body byte would be refused. A breach ends in Refuse, which records the status to
 * answer with and sets the error that stops the parser.
 */
#include "http/request_parser.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>

namespace DravikServer {
namespace {

// Chunk extensions carry nothing the server reads; long ones are a way to make it buffer.
constexpr std::size_t MAX_CHUNK_EXTENSIONS = 256;

}  // namespace

RequestParser::RequestParser(const HttpLimits& limits, BodyBudget& budget) : limits_(limits), share_(budget) {
    // These are the parser's own caps, the same for every route; the tighter limit of a route is
    // allowedBody_.
    header_limit(static_cast<std::uint32_t>(limits.headBytes));
    body_limit(limits.bodyBytes);
}

std::optional<http::status> RequestParser::AllowBody(std::size_t bytes) {
    allowedBody_ = bytes;
    const auto length = content_length();
    // With no body allowed, "Content-Length: 0" passes, but a chunked request is refused even if
    // its body would turn out empty.
    if ((length && *length > bytes) || (chunked() && bytes == 0)) return http::status::payload_too_large;
    // Without a length the body would be empty, and what the client sends as its body the next
    // request: a route that takes a body wants to know where it ends.
    if (bytes > 0 && !length && !chunked()) return http::status::length_required;
    // Comes last, so that a body refused for its size or missing length takes nothing from the
    // budget. A chunked body has no length to cover yet; TakeBody does it as the bytes arrive.
    if (length && !share_.Cover(static_cast<std::size_t>(*length))) return http::status::service_unavailable;
    return std::nullopt;
}

void RequestParser::Refuse(http::status status, boost::beast::error_code& ec) {
    refusal_ = status;
    // The error only makes the parser stop; callers learn the actual reason from refusal().
    ec = http::error::bad_value;
}

// The 10 counts two spaces and the eight bytes of "HTTP/1.1". With a limit of 8192, a GET may thus
// have a target of up to 8179 bytes.
void RequestParser::on_request_impl(http::verb method, boost::beast::string_view methodText,
                                    boost::beast::string_view target, int version, boost::beast::error_code& ec) {
    // "METHOD SP target SP HTTP/1.1"
    if (methodText.size() + target.size() + 10 > limits_.requestLineBytes)
        return Refuse(http::status::uri_too_long, ec);
    head_.method = method;
    head_.methodText.assign(methodText.data(), methodText.size());
    head_.target.assign(target.data(), target.size());
    head_.version = static_cast<unsigned>(version);
}

void RequestParser::on_field_impl(http::field name, boost::beast::string_view nameText,
                                  boost::beast::string_view value, boost::beast::error_code& ec) {
    // The 4 stands for the colon, a space and the line end. The count goes up before the test, so
    // with a limit of 64 the 65th field is the first refused.
    if (++fieldCount_ > limits_.headerCount || nameText.size() + value.size() + 4 > limits_.headerLineBytes)
        return Refuse(http::status::request_header_fields_too_large, ec);
    // The whole value is compared, so "gzip, chunked" is refused too.
    if (name == http::field::transfer_encoding && !boost::beast::iequals(value, "chunked"))
        return Refuse(http::status::not_implemented, ec);
    head_.fields.insert(name, nameText, value);
}

void RequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& contentLength,
                                      boost::beast::error_code& ec) {
    // Must precede the reserve, which would otherwise allocate whatever length the client claims.
    if (contentLength && *contentLength > allowedBody_) return Refuse(http::status::payload_too_large, ec);
    if (contentLength) body_.reserve(static_cast<std::size_t>(*contentLength));
}

std::size_t RequestParser::TakeBody(boost::beast::string_view bytes, boost::beast::error_code& ec) {
    const std::size_t total = body_.size() + bytes.size();
    if (total > allowedBody_) {
        Refuse(http::status::payload_too_large, ec);
        return 0;
    }
    // Cover gets the total so far, not the size of the piece: pieces of 100 and 50 bytes ask for
    // 100, then 150.
    if (!share_.Cover(total)) {
        Refuse(http::status::service_unavailable, ec);
        return 0;
    }
    body_.append(bytes.data(), bytes.size());
    return bytes.size();
}

std::size_t RequestParser::on_body_impl(boost::beast::string_view bytes, boost::beast::error_code& ec) {
    return TakeBody(bytes, ec);
}

void RequestParser::on_chunk_header_impl(std::uint64_t size, boost::beast::string_view extensions,
                                         boost::beast::error_code& ec) {
    if (extensions.size() > MAX_CHUNK_EXTENSIONS) return Refuse(http::status::bad_request, ec);
    if (body_.size() + size > allowedBody_) Refuse(http::status::payload_too_large, ec);
}

// The remaining size of the chunk is not needed, because TakeBody checks the running total across
// all chunks.
std::size_t RequestParser::on_chunk_body_impl(std::uint64_t, boost::beast::string_view bytes,
                                              boost::beast::error_code& ec) {
    return TakeBody(bytes, ec);
}

}  // namespace DravikServer
