#pragma once

#include <memory>
#include <optional>
#include <string>

#include "api/game_api.h"
#include "http/http_limits.h"
#include "ops/metrics.h"

namespace DravikServer {

struct HttpSettings {
    std::string host = "127.0.0.1";
    int port = 8080;         // 0 picks a free port
    std::string staticDir;   // empty: no static files
    std::string corsOrigin;  // empty: no CORS headers
    std::string sqlitePath;  // the SQLite file whose log the metrics tell; empty for PostgreSQL
    int workers = 32;        // threads that run the endpoints
    int ioThreads = 2;       // threads that serve the connections
    HttpLimits limits;
};

// The game server over HTTP: the endpoints under "/php/", "healthz" and "metrics", the static files
// under "/", one log line per request. A few threads run every connection asynchronously, so a slow
// client holds up nobody; the endpoints that wait for the database run on threads of their own.
class GameHttpServer {
public:
    GameHttpServer(GameApi& api, ServerMetrics& metrics, const HttpSettings& settings);
    ~GameHttpServer();
    GameHttpServer(const GameHttpServer&) = delete;
    GameHttpServer& operator=(const GameHttpServer&) = delete;

    // Binds the listen address; yields the port, or none when the address cannot be bound.
    std::optional<int> Bind();

    // Serves until SIGINT or SIGTERM or Stop, or until accepting fails for good. A stop lets the
    // requests in flight finish (for at most the limits' stop time-out) and closes the rest. Yields
    // the process's exit code: 0 after a stop, 1 after a failure.
    int Serve();

    // May be called from any thread.
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace DravikServer
