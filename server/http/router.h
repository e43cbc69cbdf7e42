#pragma once

#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/game_api.h"
#include "http/answer.h"
#include "http/http_limits.h"
#include "http/request_parser.h"
#include "http/site_cache.h"
#include "ops/metrics.h"

namespace DravikServer {

// What a request is counted under in the metrics.
enum class Route { StartupInfo, SaveInfo, Info, UpdateHints, UpdateReverts, Leaders, CrossPromo, Health, Metrics,
                   Static, Other };

// The names of the routes, in the order of their values.
std::vector<std::string> RouteNames();

struct RouterSettings {
    std::string staticDir;   // empty: no static files
    std::string corsOrigin;  // empty: no CORS headers
    std::string sqlitePath;  // whose write-ahead log the metrics tell; empty for PostgreSQL
    int workers = 1;         // threads that run the endpoints, which wait for the database
};

// Sends each request to its endpoint: the API under "/php/", "healthz" and "metrics", the static
// files under "/". The endpoints that use the database run on a pool of their own, so that no
// thread serving connections ever waits for it.
class Router {
public:
    Router(GameApi& api, ServerMetrics& metrics, const HttpLimits& limits, const RouterSettings& settings);
    ~Router();
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    // Where a request goes once its head is read, and how large a body it may send there, or its
    // refusal (a malformed target, a wrong method, an encoded body…).
    struct Admission {
        Route route = Route::Other;
        std::size_t bodyBytes = 0;
        std::optional<Answer> refusal;
    };
    Admission Admit(const RequestHead& head) const;

    // Answers an admitted request: at once, or later on a worker thread.
    using Done = std::function<void(Answer)>;
    void Handle(Route route, RequestHead head, std::string body, Done done);

    // Waits for the endpoints that run.
    void Stop();

private:
    Answer ApiAnswerFor(Route route, const RequestHead& head, const std::string& body);
    Answer StaticFileAnswer(const RequestHead& head);
    void AddCors(Answer& answer) const;

    GameApi& api_;
    ServerMetrics& metrics_;
    const HttpLimits& limits_;
    RouterSettings settings_;
    std::optional<SiteCache> siteCache_;
    boost::asio::thread_pool workers_;
};

}  // namespace DravikServer
