/*
 * Checks how command line arguments and environment variables become server settings. Every case
 * goes through Parse, which supplies the variables from a map, so no server is started. The tests
 * cover the defaults, then precedence between the two sources, then the exact error text for
 * values that cannot be used.
 */
#include <gtest/gtest.h>

#include <map>

#include "server/server_process.h"
#include "settings/server_settings.h"

namespace DravikServer {
namespace {

// The map replaces the process environment for the lookup. A name that is absent gives nullopt,
// which keeps it distinct from a variable set to an empty text.
ParsedSettings Parse(const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env = {}) {
    return ParseServerSettings(args, [&env](const std::string& name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional(it->second);
    });
}

TEST(ServerSettings, DefaultsServeLocallyFromAnSqliteFile) {
    const auto parsed = Parse({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.settings.host, "127.0.0.1");
    EXPECT_EQ(parsed.settings.port, 8080);
    EXPECT_EQ(parsed.settings.database, "dravik-server.db");
    EXPECT_EQ(parsed.settings.postgres, "");
    EXPECT_EQ(parsed.settings.salt, std::string(DEFAULT_SALT));
    // The default has to meet the same 12-character rule that --salt is held to below.
    EXPECT_EQ(std::string(DEFAULT_SALT).size(), 12u);
    EXPECT_EQ(parsed.settings.staticDir, "");
    EXPECT_FALSE(parsed.showHelp);
}

TEST(ServerSettings, CommandLineWinsOverTheEnvironment) {
    // A real folder is needed because --static refuses one that does not exist.
    const DravikServerTest::TempFolder folder;
    const auto parsed = Parse({"--port", "9000", "--static=" + folder.path().string(), "--salt",
                               "abcdefghijk!", "--cors-origin", "https://a.example"},
                              {{"DRAVIK_SERVER_PORT", "7000"},
                               {"DRAVIK_SERVER_HOST", "0.0.0.0"},
                               {"DRAVIK_SERVER_POSTGRES", "dbname=dravik"},
                               {"DRAVIK_SERVER_THREADS", "4"}});
    ASSERT_EQ(parsed.error, "");
    // The port is given in both places and the argument's 9000 beats 7000. The host, the database
    // string and the threads come from the environment alone, so one option on the command line
    // does not shut out the other variables.
    EXPECT_EQ(parsed.settings.port, 9000);
    EXPECT_EQ(parsed.settings.host, "0.0.0.0");
    EXPECT_EQ(parsed.settings.postgres, "dbname=dravik");
    EXPECT_EQ(parsed.settings.threads, 4);
    EXPECT_EQ(parsed.settings.salt, "abcdefghijk!");
    EXPECT_EQ(parsed.settings.staticDir, folder.path().string());
    EXPECT_EQ(parsed.settings.corsOrigin, "https://a.example");
    EXPECT_TRUE(Parse({"--port", "0", "--help"}).showHelp);
}

// The messages name the option and its rule without the refused value; only an unknown option is
// repeated. The tabbed salt has exactly 12 characters, so the tab alone makes it fail. The
// Cyrillic one also has 12 characters, but 22 bytes in UTF-8. A bad variable puts its own name
// before the option's message, and a missing value is told apart from an empty one.
TEST(ServerSettings, UnusableValuesAreNamedButNotQuoted) {
    const struct {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        const char* error;
    } cases[] = {
        {{"--port", "65536"}, {}, "--port must be a port number from 0 to 65535"},
        {{"--port", "-1"}, {}, "--port must be a port number from 0 to 65535"},
        {{"--port", "80x"}, {}, "--port must be a port number from 0 to 65535"},
        {{"--threads", "257"}, {}, "--threads must be from 1 to 256"},
        {{"--salt", "elevenchars"}, {}, "--salt must be 12 printable ASCII characters"},
        {{"--salt", "twelve\tchars"}, {}, "--salt must be 12 printable ASCII characters"},
        {{"--salt", "двенадцать12"}, {}, "--salt must be 12 printable ASCII characters"},
        {{},
         {{"DRAVIK_SERVER_SALT", "x"}},
         "DRAVIK_SERVER_SALT: --salt must be 12 printable ASCII characters"},
        {{"--static", "/no/such/folder"}, {}, "--static must name an existing folder"},
        {{"--db", ""}, {}, "--db must not be empty"},
        {{"--db"}, {}, "--db needs a value"},
        {{"db.sqlite"}, {}, "unknown option db.sqlite"},
    };
    // The environment case has no arguments, and calling front() on an empty vector is undefined,
    // hence the fixed label.
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.args, c.env).error, c.error) << (c.args.empty() ? "env" : c.args.front());
}

}  // namespace
}  // namespace DravikServer
