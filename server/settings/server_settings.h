#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DravikServer {

// The upload salt the game is built with; a deployment replaces both sides' value together.
inline constexpr const char* DEFAULT_SALT = "Dr4vik-S4lt!";

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string database = "dravik-server.db";  // the SQLite file
    std::string postgres;                       // a libpq connection string; selects PostgreSQL
    std::string salt = DEFAULT_SALT;
    std::string staticDir;
    std::string corsOrigin;
    int threads = 32;     // database connections and the threads that use them
    int ioThreads = 2;    // threads that move the bytes of every connection
    int maxConnections = 4096;
    int headerTimeout = 10;  // seconds for a request's head, from its first byte
    int bodyTimeout = 30;    // seconds for its body
    int idleTimeout = 30;    // seconds a kept-alive connection may wait for its next request
    std::string logLevel = "info";
    std::string promoList;  // a JSON file of the cross-promotion list
    // The applications' secrets in VK and OK; when set, writes need the network's launch signature.
    std::string vkSecret;
    std::string okSecret;
};

struct ParsedSettings {
    ServerSettings settings;
    bool showHelp = false;
    // Why the settings are unusable; empty when they are fine. Never quotes the salt or a secret.
    std::string error;
};

// Reads an environment variable; none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Settings come from the environment (DRAVIK_SERVER_PORT, …) and then from the command line
// ("--port 8080" or "--port=8080"), which wins.
ParsedSettings ParseServerSettings(const std::vector<std::string>& args,
                                   const EnvironmentLookup& environment);

std::string ServerHelpText();

}  // namespace DravikServer
