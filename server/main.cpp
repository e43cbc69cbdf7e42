// dravik-server: reads its settings, opens the database and serves until SIGINT or SIGTERM.
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <iostream>

#include "api/game_api.h"
#include "api/promo_list.h"
#include "http/http_server.h"
#include "http/router.h"
#include "ops/server_log.h"
#include "settings/server_settings.h"
#include "storage/open_player_store.h"

namespace {

using namespace DravikServer;

// Descriptors kept for the database, the log and the listening socket beyond the connections.
constexpr rlim_t SPARE_DESCRIPTORS = 64;
// Blocks from this size up are mapped on their own and given back when freed. Left to itself, the
// allocator raises the bound to the largest block freed, and the bodies of many requests at once
// (up to 1 MiB each) would then stay in its heaps after they are answered.
constexpr int OWN_MAPPING_BYTES = 128 << 10;

int Refuse(const std::string& why) {
    std::cerr << "dravik-server: " << why << "\nTry 'dravik-server --help'.\n";
    return 2;
}

std::optional<std::string> Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Each connection takes a descriptor: the soft limit is raised as far as the hard one allows. When
// the cap on connections does not fit even so, accepting will fail now and then (and the idle
// connections make room): the operator is told at the start.
void RaiseDescriptorLimit(std::size_t connections, int databaseConnections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t needed = connections + SPARE_DESCRIPTORS + 4 * static_cast<rlim_t>(databaseConnections);
    if (limit.rlim_cur < needed)
        LogLine(LogLevel::Warning, "the descriptor limit of " + std::to_string(limit.rlim_cur) + " is below the " +
                                       std::to_string(needed) + " that --max-connections needs");
}

HttpLimits LimitsOf(const ServerSettings& settings) {
    HttpLimits limits;
    limits.headTimeout = std::chrono::seconds(settings.headerTimeout);
    limits.bodyTimeout = std::chrono::seconds(settings.bodyTimeout);
    limits.idleTimeout = std::chrono::seconds(settings.idleTimeout);
    limits.maxConnections = static_cast<std::size_t>(settings.maxConnections);
    RaiseDescriptorLimit(limits.maxConnections, settings.threads);
    return limits;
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
    // A client that goes away while its answer is written must not end the process.
    signal(SIGPIPE, SIG_IGN);
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);

    ApiSettings api{settings.salt, {settings.vkSecret, settings.okSecret}, EMPTY_PROMO_LIST};
    if (!settings.promoList.empty()) {
        try {
            api.promoList = ReadPromoList(settings.promoList);
        } catch (const std::runtime_error& error) {
            return Refuse("--promo-list: " + std::string(error.what()));
        }
    }
    std::unique_ptr<PlayerStore> store;
    try {
        store = OpenPlayerStore({settings.database, settings.postgres, settings.threads});
    } catch (const StoreError& error) {
        return Refuse(error.what());
    }
    ServerMetrics metrics(RouteNames());
    GameApi gameApi(*store, std::move(api), metrics);
    HttpSettings http{settings.host,    settings.port,    settings.staticDir, settings.corsOrigin,
                      settings.postgres.empty() ? settings.database : "", settings.threads, settings.ioThreads,
                      LimitsOf(settings)};
    GameHttpServer server(gameApi, metrics, http);
    const auto port = server.Bind();
    if (!port) return Refuse("cannot listen on " + settings.host + ":" + std::to_string(settings.port));

    // The first line of standard output tells a launcher (or a test) the port that was chosen.
    std::cout << "dravik-server listening on http://" << settings.host << ":" << *port << std::endl;
    StartLog(*ParseLogLevel(settings.logLevel));
    LogLine(LogLevel::Info, settings.postgres.empty() ? "storage: SQLite file " + settings.database
                                                      : std::string("storage: PostgreSQL"));
    const int exitCode = server.Serve();
    LogLine(exitCode == 0 ? LogLevel::Info : LogLevel::Error, exitCode == 0 ? "stopped" : "stopped after a failure");
    StopLog();
    return exitCode;
}
