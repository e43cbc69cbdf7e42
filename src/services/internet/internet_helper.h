#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/object/singleton_base.h"
#include "engine/object/task.h"
#include "engine/platform/net/http.h"
#include "model/json/record_json.h"

namespace DravikGame {

// What a RequestTaskJson task fails with when the body is not JSON of its record: awaiting the task
// throws it, with the parser's reason as its message.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The channel to the game's own server: a connectivity check and requests whose body comes back as
// text or as a record. Every operation returns a task that completes on the main thread in a later
// frame; the helper keeps no state, queues nothing and never retries.
class InternetHelper : public Engine::SingletonBase<InternetHelper> {
public:
    enum class RequestType { GET = 0, POST = 1 };
    using Form = Engine::HttpForm;
    using ErrorHandler = std::function<void(const std::string& message)>;

    // The helper, created on first use; none (after a warning) once it is shutting down.
    static InternetHelper* Instance();
    static void Init();

    // The public page the connectivity check asks for: the "connectivityCheckUrl" setting.
    static std::string ConnectivityCheckUrl();

    // True when a GET of `url` reached the server and was not answered with an error status.
    Engine::Task<bool> CheckConnection(std::string url);
    // Runs `callback` once if the public page is reachable; otherwise only logs a warning.
    Engine::Task<> CheckInternetConnection(std::function<void()> callback);

    // The response body (possibly empty), or none after a connection or protocol error, which is
    // logged and handed to `onError`. The form is sent only with POST.
    Engine::Task<std::optional<std::string>> RequestTaskVal(RequestType type, std::string url, Form form,
                                                            ErrorHandler onError);

    // The body parsed as T: null for a failed request or an empty body; a body that is not JSON of T
    // fails the task with JsonParseError. Keys the body lacks keep T's defaults.
    template <DravikModel::DescribedRecord T>
    Engine::Task<std::shared_ptr<T>> RequestTaskJson(RequestType type, std::string url, Form form,
                                                     ErrorHandler onError) {
        const std::optional<std::string> text =
            co_await RequestTaskVal(type, std::move(url), std::move(form), std::move(onError));
        if (!text || text->empty()) co_return nullptr;
        DravikModel::JsonResult<T> parsed = DravikModel::FromJson<T>(*text);
        if (!parsed.ok()) throw JsonParseError(parsed.error);
        co_return std::make_shared<T>(std::move(*parsed.value));
    }
};

// A connection error (the host was not reached) or a protocol error (a status of 400 or more).
bool IsNetworkFailure(const Engine::HttpResponse& response);

}  // namespace DravikGame
