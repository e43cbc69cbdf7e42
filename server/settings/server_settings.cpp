/*
 * Builds the server's settings from the environment and then the command line, checking each value
 * as it is stored. The OPTIONS table drives it all: ParseServerSettings looks up rows by variable
 * or flag, Apply checks a value by the row's kind and writes it through the row's member pointer,
 * and ServerHelpText prints the same rows. The first bad value ends the parsing with a message in
 * parsed.error.
 */
#include "settings/server_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

#include "ops/server_log.h"

namespace DravikServer {
namespace {

// How an option's value is checked: a text that must not be empty, one that may be (to switch the
// feature off), a number in range, the salt, an existing folder or file, a log level.
enum class Kind { Text, OptionalText, Port, Number, Salt, Folder, File, Level };

// One row of the table. Port and Number rows set `number` with its range and leave `text` null;
// rows of the other kinds set `text`. Apply follows the pointer that belongs to the kind without a
// null check, so a row must match its kind.
struct Option {
    const char* flag;
    const char* environment;
    const char* argument;
    const char* help;
    Kind kind;
    std::string ServerSettings::*text = nullptr;
    int ServerSettings::*number = nullptr;
    int min = 0;
    int max = 0;
};

// A new option needs a row here and a larger array size. With too many rows the code does not
// compile, but with too few the last ones would have null flags, which FindOption and the help
// text would then read.
const std::array<Option, 17> OPTIONS = {{
    {"--host", "DRAVIK_SERVER_HOST", "ADDRESS", "listen address (default 127.0.0.1)", Kind::Text,
     &ServerSettings::host},
    {"--port", "DRAVIK_SERVER_PORT", "PORT", "listen port, 0 for any free one (default 8080)", Kind::Port,
     nullptr, &ServerSettings::port, 0, 65535},
    {"--db", "DRAVIK_SERVER_DB", "FILE", "SQLite database file (default dravik-server.db)", Kind::Text,
     &ServerSettings::database},
    {"--postgres", "DRAVIK_SERVER_POSTGRES", "CONNINFO",
     "PostgreSQL connection string; when set, used instead of the SQLite file", Kind::OptionalText,
     &ServerSettings::postgres},
    {"--salt", "DRAVIK_SERVER_SALT", "TEXT",
     "upload hash salt shared with the game, 12 printable ASCII characters", Kind::Salt,
     &ServerSettings::salt},
    {"--static", "DRAVIK_SERVER_STATIC", "FOLDER", "serve the browser build's files from this folder under /",
     Kind::Folder, &ServerSettings::staticDir},
    {"--cors-origin", "DRAVIK_SERVER_CORS_ORIGIN", "ORIGIN",
     "allow the game page at this origin to call the API", Kind::OptionalText, &ServerSettings::corsOrigin},
    {"--promo-list", "DRAVIK_SERVER_PROMO_LIST", "FILE",
     "JSON file of the cross-promotion list served at php/cross_v2.php (default: an empty list)", Kind::File,
     &ServerSettings::promoList},
    {"--vk-secret", "DRAVIK_SERVER_VK_SECRET", "SECRET",
     "the VK application's secret: writes then need VK's launch signature (auth_key)", Kind::OptionalText,
     &ServerSettings::vkSecret},
    {"--ok-secret", "DRAVIK_SERVER_OK_SECRET", "SECRET",
     "the OK application's secret key: writes then need OK's launch signature (auth_sig)", Kind::OptionalText,
     &ServerSettings::okSecret},
    {"--threads", "DRAVIK_SERVER_THREADS", "COUNT", "database connections and their threads (default 32)",
     Kind::Number, nullptr, &ServerSettings::threads, 1, 256},
    {"--io-threads", "DRAVIK_SERVER_IO_THREADS", "COUNT", "threads that serve the connections (default 2)",
     Kind::Number, nullptr, &ServerSettings::ioThreads, 1, 64},
    {"--max-connections", "DRAVIK_SERVER_MAX_CONNECTIONS", "COUNT",
     "open connections at most; the longest idle are closed first (default 4096)", Kind::Number, nullptr,
     &ServerSettings::maxConnections, 16, 1000000},
    {"--header-timeout", "DRAVIK_SERVER_HEADER_TIMEOUT", "SECONDS",
     "time for a request's head from its first byte (default 10)", Kind::Number, nullptr,
     &ServerSettings::headerTimeout, 1, 3600},
    {"--body-timeout", "DRAVIK_SERVER_BODY_TIMEOUT", "SECONDS", "time for a request's body (default 30)",
     Kind::Number, nullptr, &ServerSettings::bodyTimeout, 1, 3600},
    {"--idle-timeout", "DRAVIK_SERVER_IDLE_TIMEOUT", "SECONDS",
     "time a kept-alive connection may wait for its next request (default 30)", Kind::Number, nullptr,
     &ServerSettings::idleTimeout, 1, 3600},
    {"--log-level", "DRAVIK_SERVER_LOG_LEVEL", "LEVEL",
     "error, warning, info (default: also one line per request) or debug", Kind::Level,
     &ServerSettings::logLevel},
}};

// Takes a whole decimal number within min and max, or gives none.
std::optional<int> ParseNumber(const std::string& text, int min, int max) {
    int value = 0;
    // from_chars skips no spaces, accepts no "+" and reports overflow as an error. It stops at the
    // first character that is no digit, so "80a" is caught by comparing `end` with the end of the
    // text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
        value > max)
        return std::nullopt;
    return value;
}

bool IsSalt(const std::string& text) {
    // 0x20 to 0x7e is printable ASCII with the space included; bytes of UTF-8 letters fall outside
    // it whether char is signed or not.
    return text.size() == 12 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Stores one option's value; the reason when it is unusable.
std::string Apply(const Option& option, const std::string& value, ServerSettings& settings) {
    const std::string name = option.flag;
    // Passed to the file checks so that they return false instead of throwing when a path cannot
    // be looked up.
    std::error_code error;
    switch (option.kind) {
        case Kind::Port:
        case Kind::Number: {
            const auto number = ParseNumber(value, option.min, option.max);
            const std::string range = std::to_string(option.min) + " to " + std::to_string(option.max);
            if (!number)
                return name + (option.kind == Kind::Port ? " must be a port number from " : " must be from ") +
                       range;
            // Numbers are stored and done here; the text kinds break out of the switch to the
            // shared assignment at the end.
            settings.*option.number = *number;
            return "";
        }
        case Kind::Salt:
            if (!IsSalt(value)) return name + " must be 12 printable ASCII characters";
            break;
        case Kind::Folder:
            if (!std::filesystem::is_directory(value, error)) return name + " must name an existing folder";
            break;
        case Kind::File:
            if (!std::filesystem::is_regular_file(value, error)) return name + " must name an existing file";
            break;
        case Kind::Level:
            if (!ParseLogLevel(value)) return name + " must be error, warning, info or debug";
            break;
        case Kind::Text:
            if (value.empty()) return name + " must not be empty";
            break;
        // An empty value is stored too, so "--postgres=" on the command line clears a string that
        // came from the environment.
        case Kind::OptionalText:
            break;
    }
    settings.*option.text = value;
    return "";
}

// Needs the exact flag, without abbreviations. The pointer leads into the static table and stays
// valid; null means unknown.
const Option* FindOption(const std::string& flag) {
    const auto it =
        std::find_if(OPTIONS.begin(), OPTIONS.end(), [&](const Option& o) { return flag == o.flag; });
    return it == OPTIONS.end() ? nullptr : &*it;
}

}  // namespace

// The command line is applied second and overwrites what the environment set; of a flag given
// twice, the last value stays. A bad value in the environment is refused even when the command
// line would have replaced it.
ParsedSettings ParseServerSettings(const std::vector<std::string>& args,
                                   const EnvironmentLookup& environment) {
    ParsedSettings parsed;
    for (const auto& option : OPTIONS) {
        // A variable that is set but empty still counts as given: it is refused for --host and
        // stored for --cors-origin.
        if (const auto value = environment(option.environment)) {
            parsed.error = Apply(option, *value, parsed.settings);
            if (!parsed.error.empty()) {
                // Names the variable before the flag, as in "DRAVIK_SERVER_PORT: --port must be a
                // port number from 0 to 65535", so the user knows where the value came from.
                parsed.error = std::string(option.environment) + ": " + parsed.error;
                return parsed;
            }
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Parsing goes on after the help flag, so a bad option behind it still gives an error,
        // which main looks at before showHelp.
        if (args[i] == "--help" || args[i] == "-h") {
            parsed.showHelp = true;
            continue;
        }
        const auto equals = args[i].find('=');
        // Without "=", `equals` is npos and substr returns the whole argument.
        const auto flag = args[i].substr(0, equals);
        const Option* option = FindOption(flag);
        if (option == nullptr) {
            parsed.error = "unknown option " + flag;
            return parsed;
        }
        std::string value;
        if (equals != std::string::npos) {
            // Only the first "=" splits: "--postgres=host=db" gives the value "host=db".
            value = args[i].substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Steps past the value so that the loop does not read it as an option; it is taken as
            // it is, even if it starts with "--".
            value = args[++i];
        } else {
            parsed.error = flag + " needs a value";
            return parsed;
        }
        parsed.error = Apply(*option, value, parsed.settings);
        if (!parsed.error.empty()) return parsed;
    }
    return parsed;
}

std::string ServerHelpText() {
    std::string text =
        "Usage: dravik-server [OPTION VALUE]...\n"
        "The game server of the browser variant: player data, hint and cancel counters, statistics,\n"
        "leaderboard, and the browser build's files. Every option can also be set through the\n"
        "environment variable shown; the command line wins.\n\n";
    for (const auto& option : OPTIONS) {
        std::string flag = std::string("  ") + option.flag + " " + option.argument;
        // Pads to column 32 so that the help texts line up: "  --port PORT" has 13 characters and
        // gets 19 spaces. A longer flag still gets one space.
        flag.resize(std::max<std::size_t>(flag.size() + 1, 32), ' ');
        text += flag + option.help + " [" + option.environment + "]\n";
    }
    // Written by hand, since the help flag has no row in the table.
    text += "  --help                        show this text\n";
    return text;
}

}  // namespace DravikServer
