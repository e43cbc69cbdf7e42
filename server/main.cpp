// dravik-server: reads its settings, opens the database and serves until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "api/game_api.h"
#include "api/server_log.h"
#include "http/http_server.h"
#include "settings/server_settings.h"
#include "storage/open_player_store.h"

namespace {

using namespace DravikServer;

int Refuse(const std::string& why) {
    std::cerr << "dravik-server: " << why << "\nTry 'dravik-server --help'.\n";
    return 2;
}

std::optional<std::string> Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = ParseServerSettings({argv + 1, argv + argc}, Environment);
    if (!parsed.error.empty()) return Refuse(parsed.error);
    if (parsed.showHelp) {
        std::cout << ServerHelpText();
        return 0;
    }
    const ServerSettings& settings = parsed.settings;

    // Blocked before any thread starts, so that only the waiting thread below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<PlayerStore> store;
    try {
        store = OpenPlayerStore({settings.database, settings.postgres, settings.threads});
    } catch (const StoreError& error) {
        return Refuse(error.what());
    }
    GameApi api(*store, settings.salt);
    GameHttpServer server(
        api, {settings.host, settings.port, settings.staticDir, settings.corsOrigin, settings.threads});
    const auto port = server.Bind();
    if (!port) return Refuse("cannot listen on " + settings.host + ":" + std::to_string(settings.port));

    // The first line of standard output tells a launcher (or a test) the port that was chosen.
    std::cout << "dravik-server listening on http://" << settings.host << ":" << *port << std::endl;
    LogLine(Engine::LogLevel::Info, settings.postgres.empty() ? "storage: SQLite file " + settings.database
                                                              : std::string("storage: PostgreSQL"));

    std::atomic<bool> signalled = false;
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        signalled = true;
        server.Stop();
    });
    server.Serve();
    if (!signalled) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    LogLine(Engine::LogLevel::Info, "stopped");
    return 0;
}
