// dravik-server: reads its settings, opens the database and serves until SIGINT or SIGTERM.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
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

int Refuse(const std::string& why) {
    std::cerr << "dravik-server: " << why << "\nTry 'dravik-server --help'.\n";
    return 2;
}

std::optional<std::string> Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Each connection takes a descriptor: the soft limit is raised as far as the hard one allows, and
// the cap on connections lowered to what fits.
std::size_t ConnectionsThatFit(std::size_t wanted, int databaseConnections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t reserved = SPARE_DESCRIPTORS + 4 * static_cast<rlim_t>(databaseConnections);
    const rlim_t fits = limit.rlim_cur > reserved ? limit.rlim_cur - reserved : 16;
    if (fits >= wanted) return wanted;
    LogLine(LogLevel::Warning, "only " + std::to_string(fits) + " connections fit the descriptor limit of " +
                                   std::to_string(limit.rlim_cur) + "; --max-connections is lowered to that");
    return static_cast<std::size_t>(fits);
}

HttpLimits LimitsOf(const ServerSettings& settings) {
    HttpLimits limits;
    limits.headTimeout = std::chrono::seconds(settings.headerTimeout);
    limits.bodyTimeout = std::chrono::seconds(settings.bodyTimeout);
    limits.idleTimeout = std::chrono::seconds(settings.idleTimeout);
    limits.maxConnections =
        ConnectionsThatFit(static_cast<std::size_t>(settings.maxConnections), settings.threads);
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
