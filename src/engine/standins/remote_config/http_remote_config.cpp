/*
 * Fetches the configuration with a coroutine that may outlive the service. FetchNow starts it,
 * Fetch waits for the response, and Take passes a usable body to Deliver.
 */
#include "engine/standins/remote_config/http_remote_config.h"

#include "engine/base/bounded_json.h"
#include "engine/base/log.h"
#include "engine/platform/net/http.h"

namespace Engine {

HttpRemoteConfig::HttpRemoteConfig(std::string url) : url_(std::move(url)) {}

void HttpRemoteConfig::FetchNow() {
    if (fetching_) return;
    fetching_ = true;
    Fetch(self_, url_);
}

// Static, with its arguments by value: while the request is pending the service may be destroyed,
// so nothing of it is touched before the lock succeeds.
Task<> HttpRemoteConfig::Fetch(std::weak_ptr<HttpRemoteConfig*> self, std::string url) {
    HttpRequest request{HttpMethod::GET, url, {}};
    const HttpResponse response = co_await HttpClient::Current().Send(request);
    const auto alive = self.lock();
    if (!alive) co_return;
    const bool reached = response.result != HttpResult::ConnectionError;
    if (!reached || response.result == HttpResult::ProtocolError)
        Log::Warning("Remote configuration not fetched: " + response.error + " " + url);
    (*alive)->Take(reached ? static_cast<int>(response.status) : 0, reached, response.body);
}

void HttpRemoteConfig::Take(int status, bool reached, const std::string& body) {
    // Cleared before any event is raised, so that a listener can start the next fetch from its
    // handler.
    fetching_ = false;
    if (!reached || status >= 400) {
        OnFetchCompleted.Invoke(false, false, status);
        return;
    }
    Deliver(ParseBoundedJson(body), status, status,
            "Remote configuration from " + url_);
}

}  // namespace Engine
