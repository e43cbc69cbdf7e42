// dravik-server as a program: its settings, its start without any, its static files and CORS.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "server/server_fixture.h"

namespace DravikServerTest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ServerProgram, HelpNamesEverySetting) {
    const auto run = RunServerToEnd({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--host", "--port", "--db", "--postgres", "--salt", "--static", "--cors-origin"})
        EXPECT_THAT(run.out, HasSubstr(option));
}

TEST(ServerProgram, BadSettingsExitWithTwoAndSayWhy) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--port", "70000"}, "--port"},
        {{"--port", "eighty"}, "--port"},
        {{"--threads", "0"}, "--threads"},
        {{"--salt", "too-short"}, "--salt"},
        {{"--static", "/no/such/folder"}, "--static"},
        {{"--db", "/no/such/folder/players.db"}, "cannot open"},
        {{"--postgres", "host=/no/such/folder dbname=x"}, "PostgreSQL"},
        {{"--host", "256.1.1.1", "--port", "0"}, "cannot listen"},
        {{"--verbose"}, "unknown option"},
        {{"--port"}, "needs a value"},
    };
    for (const auto& c : cases) {
        const auto run = RunServerToEnd(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.front();
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(run.out, "");
    }
    // The message names the setting, never the value.
    EXPECT_THAT(RunServerToEnd({"--salt=Secret-Salt-That-Is-Long"}).err, Not(HasSubstr("Secret")));
}

TEST(ServerProgram, StartsWithoutConfigurationAndSpeaksTheProtocol) {
    TempFolder folder;
    ServerProcess server({"--port", "0"}, folder.path());
    ASSERT_EQ(server.startError(), "");
    auto client = server.Client();
    EXPECT_EQ(client.Get("/php/update_hints.php?uid=1&u_val=-1&")->body, "2");
    // The built-in salt is the game's own.
    const std::string stats = R"({"status":"ok","st":[],"pr":1500})";
    const auto saved =
        client.Post("/php/save_info.php?",
                    httplib::Params{{"uid", "1"}, {"stats", stats}, {"hash", HashOf(stats, "Dr4vik-S4lt!")}});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    EXPECT_EQ(client.Get("/php/get_leaders.php?cnt=50&")->body,
              R"({"leaderBoardContents":[{"uid":1,"r":1500}]})");
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_TRUE(fs::exists(folder.path() / "dravik-server.db"));
}

TEST(ServerProgram, KeepsItsDataAcrossRestarts) {
    TempFolder folder;
    const std::vector<std::string> args = {"--port", "0", "--db", (folder.path() / "players.db").string()};
    {
        ServerProcess server(args);
        ASSERT_EQ(server.startError(), "");
        EXPECT_EQ(server.Client().Get("/php/update_reverts.php?uid=4&u_val=1&")->body, "4");
    }
    ServerProcess server(args);
    ASSERT_EQ(server.startError(), "");
    EXPECT_EQ(server.Client().Get("/php/update_reverts.php?uid=4&")->body, "4");
}

class StaticFilesOverHttp : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(site() / "index.html", "<!doctype html>");
        WriteFile(site() / "game.wasm", std::string("\0asm", 4));
        WriteFile(site() / "game.data", "packed");
        WriteFile(site() / "sub" / "style.css", "body{}");
        WriteFile(folder_.path() / "secret.txt", "do not serve");
        fs::create_directory_symlink(folder_.path(), site() / "link-out");
        server_ = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--db", (folder_.path() / "test.db").string(), "--static",
                                     site().string(), "--cors-origin", "https://games.example"});
        ASSERT_EQ(server_->startError(), "");
    }

    fs::path site() const { return folder_.path() / "site"; }

    std::string Raw(const std::string& target) {
        return RawRequest(server_->port(),
                          "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    }

    TempFolder folder_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(StaticFilesOverHttp, ServesTheBuildWithItsContentTypes) {
    auto client = server_->Client();
    const struct {
        const char* target;
        const char* type;
        const char* body;
    } cases[] = {
        {"/", "text/html; charset=utf-8", "<!doctype html>"},
        {"/index.html", "text/html; charset=utf-8", "<!doctype html>"},
        {"/game.wasm", "application/wasm", nullptr},
        {"/game.data", "application/octet-stream", "packed"},
        {"/sub/style.css", "text/css; charset=utf-8", "body{}"},
        {"/sub/", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto answer = client.Get(c.target);
        ASSERT_TRUE(answer) << c.target;
        if (c.type == nullptr) {
            EXPECT_EQ(answer->status, 404) << c.target;
            continue;
        }
        EXPECT_EQ(answer->status, 200) << c.target;
        EXPECT_EQ(answer->get_header_value("Content-Type"), c.type) << c.target;
        if (c.body != nullptr) {
            EXPECT_EQ(answer->body, c.body) << c.target;
        }
    }
    // The API keeps its routes beside the files.
    EXPECT_EQ(client.Get("/php/update_hints.php?uid=3&")->body, "3");
}

TEST_F(StaticFilesOverHttp, NoPathLeavesTheFolder) {
    for (const char* target :
         {"/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt",
          "/sub%2f..%2f..%2fsecret.txt", "/..%5csecret.txt", "/link-out/secret.txt", "/secret.txt%00.html"}) {
        const std::string answer = Raw(target);
        EXPECT_THAT(answer, Not(HasSubstr("do not serve"))) << target;
        EXPECT_THAT(answer, Not(HasSubstr(" 200 "))) << target;
    }
}

TEST_F(StaticFilesOverHttp, TheGamePageMayCallTheApiFromItsOrigin) {
    auto client = server_->Client();
    const auto answer = client.Get("/php/update_hints.php?uid=3&");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "https://games.example");
    const auto preflight = client.Options("/php/save_info.php");
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "https://games.example");
    EXPECT_THAT(preflight->get_header_value("Access-Control-Allow-Methods"), HasSubstr("POST"));
}

}  // namespace
}  // namespace DravikServerTest
