/*
 * Sends the game's web requests through the current HttpClient and sorts the outcomes into answers
 * and network failures. IsNetworkFailure makes that distinction for both the connectivity check
 * and the data requests. The operations are coroutines that suspend while the client works, so
 * their results exist only once the returned task has been awaited or has completed.
 */
#include "services/internet/internet_helper.h"

#include "engine/base/log.h"
#include "engine/object/world.h"
#include "engine/platform/settings/settings.h"
#include "model/data/gdata.h"

namespace DravikGame {

using Engine::Log;


bool IsNetworkFailure(const Engine::HttpResponse& response) {
    return response.result == Engine::HttpResult::ConnectionError ||
           response.result == Engine::HttpResult::ProtocolError;
}

InternetHelper* InternetHelper::Instance() {
    if (isShuttingDown) {
        Log::Warning("Internet helper is shutting down");
        return nullptr;
    }
    // Init returns at once when the helper exists, so calling it on each access creates only one.
    Init();
    return instance;
}

void InternetHelper::Init() {
    if (instance) return;
    auto& object = Engine::World::Current().CreateObject("InternetHelper");
    instance = &object.AddComponent<InternetHelper>();
}

std::string InternetHelper::ConnectivityCheckUrl() {
    // Unless set, the game server answers the check: a build talks to no address but its own services.
    const std::string url = Engine::Settings::Current().GetString(Engine::SettingKeys::ConnectivityCheckUrl, "");
    return url.empty() ? GData::BaseAppUrl : url;
}

// The address is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle while the task is suspended.
Engine::Task<bool> InternetHelper::CheckConnection(std::string url) {
    Engine::HttpRequest request{Engine::HttpMethod::GET, std::move(url), {}};
    const Engine::HttpResponse response = co_await Engine::HttpClient::Current().Send(request);
    co_return !IsNetworkFailure(response);
}

Engine::Task<> InternetHelper::CheckInternetConnection(std::function<void()> callback) {
    // Named first: a temporary argument inside co_await is destroyed twice by GCC 12.
    const std::string url = ConnectivityCheckUrl();
    const bool connected = co_await CheckConnection(url);
    if (!connected) {
        // The callback is skipped on this path, so a caller that must react to a lost connection
        // should use CheckConnection.
        Log::Warning("WARNING! PLEASE CHECK YOUR INTERNET CONNECTION!");
    } else if (callback) {
        callback();
    }
}

Engine::Task<std::optional<std::string>> InternetHelper::RequestTaskVal(RequestType type, std::string url,
                                                                        Form form, ErrorHandler onError) {
    Engine::HttpRequest request;
    // Copied rather than moved, because the warning after the wait still needs the address.
    request.url = url;
    if (type == RequestType::POST) {
        request.method = Engine::HttpMethod::POST;
        request.form = std::move(form);
    }
    const Engine::HttpResponse response = co_await Engine::HttpClient::Current().Send(request);
    if (IsNetworkFailure(response)) {
        Log::Warning("Network error: " + response.error + " " + url);
        if (onError) onError("Http error: " + response.error);
        // No value means the request failed, whereas an empty body is returned as an empty string.
        // RequestTaskJson turns both into null.
        co_return std::nullopt;
    }
    co_return response.body;
}

}  // namespace DravikGame
