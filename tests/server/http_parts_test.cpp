#include <gtest/gtest.h>

#include <fstream>

#include "http/request_log.h"
#include "http/static_files.h"
#include "server/server_process.h"

namespace DravikServer {
namespace {

namespace fs = std::filesystem;

// A site folder beside a private file, with links that lead in and out of the site.
class StaticFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(site() / "assets");
        std::ofstream(site() / "index.html") << "home";
        std::ofstream(site() / "assets" / "index.html") << "assets";
        std::ofstream(site() / "assets" / "font.ttf") << "font";
        std::ofstream(folder_.path() / "private.txt") << "private";
        fs::create_directory_symlink(folder_.path(), site() / "out");
        fs::create_symlink(site() / "assets" / "font.ttf", site() / "font-link.ttf");
        fs::create_symlink(folder_.path() / "private.txt", site() / "private-link.txt");
    }

    fs::path site() const { return folder_.path() / "site"; }

    DravikServerTest::TempFolder folder_;
};

TEST_F(StaticFilesTest, ResolvesOnlyFilesInsideTheFolder) {
    const StaticFiles files(site());
    const auto root = fs::canonical(site());
    const struct {
        const char* path;
        std::optional<fs::path> file;
    } cases[] = {
        {"/", root / "index.html"},
        {"/assets", root / "assets" / "index.html"},
        {"//assets//font.ttf", root / "assets" / "font.ttf"},
        {"/font-link.ttf", root / "assets" / "font.ttf"},  // a link inside the folder is fine
        {"/missing.js", std::nullopt},
        {"", std::nullopt},
        {"assets/font.ttf", std::nullopt},
        {"/../private.txt", std::nullopt},
        {"/assets/../../private.txt", std::nullopt},
        {"/assets/./font.ttf", std::nullopt},
        {"/out/private.txt", std::nullopt},
        {"/private-link.txt", std::nullopt},
        {"/..\\private.txt", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.Resolve(c.path), c.file) << c.path;
    EXPECT_EQ(files.Resolve(std::string_view("/index.html\0.js", 15)), std::nullopt);
}

TEST(ContentTypes, FollowTheExtension) {
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"dravik.js", "text/javascript; charset=utf-8"},
        {"host.mjs", "text/javascript; charset=utf-8"},
        {"dravik.wasm", "application/wasm"},
        {"page.css", "text/css; charset=utf-8"},
        {"en.json", "application/json; charset=utf-8"},
        {"icon.PNG", "image/png"},
        {"photo.jpg", "image/jpeg"},
        {"logo.svg", "image/svg+xml"},
        {"DejaVuSans.ttf", "font/ttf"},
        {"DejaVuSans.woff2", "font/woff2"},
        {"favicon.ico", "image/vnd.microsoft.icon"},
        {"dravik.data", "application/octet-stream"},
        {"README", "application/octet-stream"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentTypeFor(c.file), c.type) << c.file;
}

TEST(RequestLog, ShowsNoByteThatCouldForgeALine) {
    EXPECT_EQ(RequestLogLine("127.0.0.1", "GET", "/php/get_info.php", 200, 1.234),
              "127.0.0.1 GET /php/get_info.php 200 1.23 ms");
    EXPECT_EQ(RequestLogLine("::1", "GET", "/a\nGET /forged 200\x1b[0m", 404, 0),
              "::1 GET /a?GET?/forged?200?[0m 404 0.00 ms");
    EXPECT_EQ(RequestLogLine("10.0.0.7", "GET", "/" + std::string(300, 'x'), 404, 0),
              "10.0.0.7 GET /" + std::string(199, 'x') + "... 404 0.00 ms");
}

}  // namespace
}  // namespace DravikServer
