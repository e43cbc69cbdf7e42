// The cache of the site's files: what it keeps, and that it never answers with what the disk no
// longer holds, nor with anything outside the site.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <thread>

#include "http/site_cache.h"
#include "server/server_process.h"

namespace DravikServer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// What an answer for the form would send, as the disk holds it now; none when it has changed.
std::optional<std::string> ContentOf(const StoredForm& form) {
    auto content = SiteCache::Open(form);
    if (!content) return std::nullopt;
    if (content->bytes) return *content->bytes;
    std::string text(form.stamp.size, '\0');
    if (::pread(content->file.fd(), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return "";
    return text;
}

class SiteCacheTest : public ::testing::Test {
protected:
    void SetUp() override { WriteSite(); }

    void WriteSite() const {
        fs::create_directories(site());
        WriteFile(site() / "game.js", "game-v1");
        WriteFile(site() / "game.js.br", "brotli");
        WriteFile(site() / "game.js.gz", "gzip");
        WriteFile(site() / "large.data", std::string(100, 'L'));
        WriteFile(site() / ".env", "secret");
        WriteFile(folder_.path() / "private.txt", "private");
    }

    fs::path site() const { return folder_.path() / "site"; }

    static SiteCache::Limits SmallLimits() {
        SiteCache::Limits limits;
        limits.fileBytes = 64;
        return limits;
    }

    DravikServerTest::TempFolder folder_;
};

TEST_F(SiteCacheTest, KeepsSmallFormsInMemoryAndReadsLargeOnesFromTheDisk) {
    SiteCache cache(site(), SmallLimits());
    const auto game = cache.Find("/game.js");
    ASSERT_TRUE(game);
    ASSERT_EQ(game->forms.size(), 3u);
    EXPECT_STREQ(game->forms[0].coding, "br");
    EXPECT_STREQ(game->forms[1].coding, "gzip");
    EXPECT_EQ(game->forms[2].coding, nullptr);
    EXPECT_NE(game->forms[0].etag, game->forms[2].etag);
    EXPECT_EQ(game->contentType, "text/javascript; charset=utf-8");
    for (const auto& form : game->forms)
        EXPECT_TRUE(form.bytes) << form.file;
    EXPECT_EQ(ContentOf(game->forms[2]), "game-v1");

    const auto large = cache.Find("/large.data");
    ASSERT_TRUE(large);
    ASSERT_EQ(large->forms.size(), 1u);
    EXPECT_FALSE(large->forms[0].bytes);
    EXPECT_EQ(ContentOf(large->forms[0]), std::string(100, 'L'));
    EXPECT_EQ(cache.heldBytes(), std::string("game-v1brotligzip").size());
}

// Whichever way a file changes, the form read before is refused, and the path read again.
TEST_F(SiteCacheTest, AFileChangedOnTheDiskIsNeverSentAsTheOneRead) {
    const struct {
        const char* what;
        const char* path;
        std::function<void(const fs::path& site)> change;
        std::optional<std::string> after;  // what the path then gives; none when it is gone
    } cases[] = {
        {"rewritten in place", "/game.js", [](const fs::path& s) { WriteFile(s / "game.js", "game-v2"); }, "game-v2"},
        {"replaced by a rename", "/game.js",
         [](const fs::path& s) {
             WriteFile(s / "next.tmp", "game-v3, longer");
             fs::rename(s / "next.tmp", s / "game.js");
         },
         "game-v3, longer"},
        {"removed", "/game.js", [](const fs::path& s) { fs::remove(s / "game.js"); }, std::nullopt},
        {"a large one rewritten", "/large.data",
         [](const fs::path& s) { WriteFile(s / "large.data", std::string(100, 'M')); }, std::string(100, 'M')},
    };
    for (const auto& c : cases) {
        WriteSite();
        SiteCache cache(site(), SmallLimits());
        const auto before = cache.Find(c.path);
        ASSERT_TRUE(before) << c.what;
        const auto& itself = before->forms.back();
        // A change in the same tick of the clock would keep the file's time.
        std::this_thread::sleep_for(20ms);
        c.change(site());
        EXPECT_EQ(ContentOf(itself), std::nullopt) << c.what;
        const auto after = cache.Reload(c.path);
        if (!c.after) {
            EXPECT_FALSE(after) << c.what;
            EXPECT_FALSE(cache.Find(c.path)) << c.what;
            continue;
        }
        ASSERT_TRUE(after) << c.what;
        EXPECT_EQ(ContentOf(after->forms.back()), c.after) << c.what;
        EXPECT_NE(after->forms.back().etag, itself.etag) << c.what;
        EXPECT_EQ(cache.Find(c.path), after) << c.what;
    }
}

// What the stat of one form cannot tell, a compressed form added or a link turned elsewhere, is
// found once the entry is a second old: by then a link that leads out of the site, or to a
// dotfile, is not followed.
TEST_F(SiteCacheTest, APathIsResolvedAgainOnceItsEntryIsASecondOld) {
    WriteFile(site() / "page.html", "page");
    fs::create_symlink(site() / "game.js", site() / "out.js");
    fs::create_symlink(site() / "game.js", site() / "dot.js");
    SiteCache cache(site());
    const auto start = SiteCache::Clock::now();
    ASSERT_EQ(cache.Find("/page.html", start)->forms.size(), 1u);
    ASSERT_TRUE(cache.Find("/out.js", start));
    ASSERT_TRUE(cache.Find("/dot.js", start));

    WriteFile(site() / "page.html.gz", "gzip-of-page");
    fs::remove(site() / "out.js");
    fs::create_symlink(folder_.path() / "private.txt", site() / "out.js");
    fs::remove(site() / "dot.js");
    fs::create_symlink(site() / ".env", site() / "dot.js");

    EXPECT_EQ(cache.Find("/page.html", start + 900ms)->forms.size(), 1u);
    EXPECT_EQ(cache.Find("/page.html", start + 1s)->forms.size(), 2u);
    EXPECT_FALSE(cache.Find("/out.js", start + 1s));
    EXPECT_FALSE(cache.Find("/dot.js", start + 1s));
    EXPECT_FALSE(cache.Find("/.env", start + 1s));
}

TEST_F(SiteCacheTest, KeepsWithinItsLimits) {
    for (const char* name : {"a.js", "b.js", "c.js"})
        WriteFile(site() / name, std::string(10, name[0]));
    SiteCache::Limits limits;
    limits.entries = 2;
    limits.totalBytes = 15;
    SiteCache cache(site(), limits);
    const auto start = SiteCache::Clock::now();
    // One file under several spellings of its path is one entry.
    ASSERT_TRUE(cache.Find("/a.js", start));
    ASSERT_TRUE(cache.Find("//a.js/", start));
    EXPECT_EQ(cache.heldBytes(), 10u);
    // No room for a second content beside the first: it is read from the disk.
    const auto b = cache.Find("/b.js", start + 1ms);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->forms.back().bytes);
    EXPECT_EQ(ContentOf(b->forms.back()), std::string(10, 'b'));
    EXPECT_EQ(cache.heldBytes(), 10u);
    // Three files, two entries: the oldest makes room, and comes back when asked for.
    const auto c = cache.Find("/c.js", start + 2ms);
    ASSERT_TRUE(c);
    EXPECT_EQ(ContentOf(c->forms.back()), std::string(10, 'c'));
    EXPECT_EQ(ContentOf(cache.Find("/a.js", start + 3ms)->forms.back()), std::string(10, 'a'));
    EXPECT_LE(cache.heldBytes(), 15u);
}

}  // namespace
}  // namespace DravikServer
