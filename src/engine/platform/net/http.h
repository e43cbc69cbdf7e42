#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/task.h"

namespace Engine {

enum class HttpMethod { GET, POST };

// An ordered text form, sent as application/x-www-form-urlencoded with POST.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

// What the answer's body is to be. A body beyond its kind's limit is not read on (the answer is a
// DataProcessingError), so that no server can make the game hold more than it needs.
enum class HttpBody { Text, Picture };
inline constexpr std::size_t MAX_TEXT_BODY_BYTES = std::size_t{1} << 20;
inline constexpr std::size_t MAX_PICTURE_BODY_BYTES = std::size_t{4} << 20;
inline constexpr std::size_t MaxBodyBytes(HttpBody body) {
    return body == HttpBody::Picture ? MAX_PICTURE_BODY_BYTES : MAX_TEXT_BODY_BYTES;
}

struct HttpRequest {
    HttpMethod method = HttpMethod::GET;
    std::string url;
    HttpForm form;
    HttpBody expect = HttpBody::Text;
};

enum class HttpResult {
    Success,
    ConnectionError,     // the host could not be reached
    ProtocolError,       // an HTTP status of 400 or more
    DataProcessingError  // the answer arrived but could not be read
};

struct HttpResponse {
    HttpResult result = HttpResult::Success;
    long status = 0;
    std::string body;
    // The client's one-line description of a failure ("HTTP/1.1 404 Not Found", "Couldn't connect…").
    std::string error;
};

// The HTTP client. Requests never block: the task completes on the main thread, from the frame
// hook that polls the client.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual Task<HttpResponse> Send(HttpRequest request) = 0;
    // Moves transfers on and completes finished ones; called once per frame.
    virtual void Poll() = 0;
    // Whether transfers are under way: the frame loop then keeps polling while it would sleep.
    virtual bool Busy() const = 0;

    static HttpClient& Current();
    // Installs a client; null restores the offline one. Returns the previous one.
    static std::unique_ptr<HttpClient> SetCurrent(std::unique_ptr<HttpClient> client);
};

// Unreserved characters stay, every other byte becomes %XX: a value that cannot add or change
// parameters of a query.
std::string PercentEncode(std::string_view value);

// The form's URL-encoded text ("a=1&b=x%20y").
std::string EncodeForm(const HttpForm& form);

}  // namespace Engine
