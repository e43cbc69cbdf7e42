#pragma once

#include <memory>
#include <optional>
#include <string>

#include "api/game_api.h"

namespace DravikServer {

struct HttpSettings {
    std::string host = "127.0.0.1";
    int port = 8080;         // 0 picks a free port
    std::string staticDir;   // empty: no static files
    std::string corsOrigin;  // empty: no CORS headers
    int threads = 32;
};

// The largest request body accepted; a larger one is refused with 413 before it is stored anywhere.
inline constexpr std::size_t MAX_BODY_BYTES = 1 << 20;

// The game server over HTTP: the endpoints under "/php/", the static files under "/", one log line
// per request. Requests are served by a pool of worker threads, so one slow client holds up no other.
class GameHttpServer {
public:
    GameHttpServer(GameApi& api, const HttpSettings& settings);
    ~GameHttpServer();
    GameHttpServer(const GameHttpServer&) = delete;
    GameHttpServer& operator=(const GameHttpServer&) = delete;

    // Binds the listen address; yields the port, or none when the address cannot be bound.
    std::optional<int> Bind();
    // Serves until Stop is called (from another thread).
    void Serve();
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace DravikServer
