/*
 * Checks the pieces that HTTP answers are built from by calling them directly, with no server
 * process and no network. Many tests are tables of inputs and expected results, where a row stands
 * for one rule or one edge of it. The tests share no state: those that need files build them in a
 * temporary folder of their own. Two depend on the order of calls: connections are given their
 * phases before victims are taken, and a body writer is initialised before its pieces are fetched.
 */
#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>

#include <cerrno>

#include "http/answer_body.h"
#include "http/byte_range.h"
#include "http/connection_table.h"
#include "http/listener.h"
#include "http/request_log.h"
#include "http/static_answer.h"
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
        // The file really exists, so when a path to it is refused, the reason is not that it is
        // missing.
        std::ofstream(folder_.path() / "private.txt") << "private";
        std::ofstream(site() / ".env") << "secret";
        fs::create_directories(site() / ".git");
        std::ofstream(site() / ".git" / "config") << "secret";
        // The link has an ordinary name and stays inside the site, so looking at the requested
        // name alone would not reveal the dotfile behind it.
        fs::create_symlink(site() / ".env", site() / "env-link.txt");
        // Points at the parent of the site: "/out/private.txt" leaves the site without any ".." in
        // the path.
        fs::create_directory_symlink(folder_.path(), site() / "out");
        fs::create_symlink(site() / "assets" / "font.ttf", site() / "font-link.ttf");
        fs::create_symlink(folder_.path() / "private.txt", site() / "private-link.txt");
    }

    fs::path site() const { return folder_.path() / "site"; }

    DravikServerTest::TempFolder folder_;
};

TEST_F(StaticFilesTest, ResolvesOnlyFilesInsideTheFolder) {
    const StaticFiles files(site());
    // Resolve is expected to return paths free of links, and the temporary folder may itself lie
    // behind one, so the expected paths start from the canonical root.
    const auto root = fs::canonical(site());
    // A folder stands for its index.html, doubled slashes count as one, and a link yields the path
    // of its target. Dot segments are refused even where they would stay inside:
    // "/assets/./font.ttf" names an existing file and still gives nothing. So does a path without
    // its leading slash.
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
        {"/.env", std::nullopt},  // no dotfile, not even through a link
        {"/.git/config", std::nullopt},
        {"/env-link.txt", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.Resolve(c.path), c.file) << c.path;
    // The length 15 keeps the zero byte and what follows it. Passed on as a C string, the path
    // would end after "/index.html", a file that exists.
    EXPECT_EQ(files.Resolve(std::string_view("/index.html\0.js", 15)), std::nullopt);
}

// Only the last extension counts, so a hash in the middle of a name changes nothing, and its case
// does not matter. An unlisted extension, or none at all, falls back to application/octet-stream.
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
        {"dravik.3f9a0c1b2d4e.wasm", "application/wasm"},
        {"site.webmanifest", "application/manifest+json; charset=utf-8"},
        {"README", "application/octet-stream"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentTypeFor(c.file), c.type) << c.file;
}

TEST(RequestLog, ShowsNoByteThatCouldForgeALine) {
    EXPECT_EQ(RequestLogLine("127.0.0.1", "GET", "/php/get_info.php", 200, 1.234),
              "127.0.0.1 GET /php/get_info.php 200 1.23 ms");
    // The newline, the escape byte and both spaces each become "?", so a target can add neither a
    // line nor a field to the log.
    EXPECT_EQ(RequestLogLine("::1", "GET", "/a\nGET /forged 200\x1b[0m", 404, 0),
              "::1 GET /a?GET?/forged?200?[0m 404 0.00 ms");
    // The target is 301 bytes long, slash included; the log keeps its first 200 and marks the cut
    // with "...".
    EXPECT_EQ(RequestLogLine("10.0.0.7", "GET", "/" + std::string(300, 'x'), 404, 0),
              "10.0.0.7 GET /" + std::string(199, 'x') + "... 404 0.00 ms");
}

TEST(ByteRanges, OneRangeAtMostOfTheRepresentation) {
    using Kind = RangeRequest::Kind;
    // The file has 10 bytes, offsets 0 to 9. A suffix counts from the end, so "-3" starts at 10 -
    // 3 = 7, and one longer than the file starts at 0. An end past the file is cut to 9. A start
    // at 10, or a suffix of no bytes, leaves nothing to send and is unsatisfiable rather than
    // ignored.
    const struct {
        const char* header;
        Kind kind;
        std::uint64_t first = 0;
        std::uint64_t last = 0;
    } cases[] = {
        {"bytes=0-3", Kind::Part, 0, 3},
        {"bytes=4-", Kind::Part, 4, 9},
        {"bytes=-3", Kind::Part, 7, 9},
        {"bytes=-30", Kind::Part, 0, 9},
        {"bytes=8-100", Kind::Part, 8, 9},
        {"bytes=10-", Kind::Unsatisfiable},
        {"bytes=-0", Kind::Unsatisfiable},
        // Ignored: the whole file is the answer.
        {"bytes=0-1,3-4", Kind::Whole},
        {"bytes=5-2", Kind::Whole},
        {"bytes=x-3", Kind::Whole},
        {"bytes=3", Kind::Whole},
        {"items=0-3", Kind::Whole},
        {"", Kind::Whole},
    };
    for (const auto& c : cases) {
        const auto range = ParseRange(c.header, 10);
        EXPECT_EQ(range.kind, c.kind) << c.header;
        // first and last are compared only for a part; the other rows leave them at their
        // defaults.
        if (c.kind == Kind::Part) {
            EXPECT_EQ(range.first, c.first) << c.header;
            EXPECT_EQ(range.last, c.last) << c.header;
        }
    }
    // Each of the 300 ranges would fit into 1000 bytes, so it is the list itself that leads to the
    // whole file.
    std::string many = "bytes=0-0";
    for (int i = 1; i < 300; ++i)
        many.append(",").append(std::to_string(i)).append("-").append(std::to_string(i));
    EXPECT_EQ(ParseRange(many, 1000).kind, Kind::Whole);
}

TEST(ContentCodings, QualityFromAcceptEncoding) {
    // A coding named in the header goes by its own quality, and "*" speaks only for those not
    // named: "br;q=0, *" still refuses br. Without a q the quality is 1; a q outside 0 to 1, such
    // as 2, counts as 0, as does a coding that nothing in the header covers.
    const struct {
        const char* header;
        const char* coding;
        double quality;
    } cases[] = {
        {"gzip, deflate, br", "br", 1},      {"gzip, deflate, br", "gzip", 1},
        {"gzip;q=0.5, br;q=0.8", "gzip", 0.5}, {"BR", "br", 1},
        {"br;q=0", "br", 0},                   {"*", "br", 1},
        {"*;q=0, gzip", "br", 0},              {"br;q=0, *", "br", 0},
        {"", "gzip", 0},                       {"identity", "gzip", 0},
        {"gzip;q=2", "gzip", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodingQuality(c.header, c.coding), c.quality) << c.header << " / " << c.coding;
}

TEST(ContentHashedNames, TwelveLowercaseHexDigitsBeforeTheExtension) {
    for (const char* name : {"dravik.3f9a0c1b2d4e.wasm", "a.000000000000.js", "DejaVuSans.0123456789ab.woff2"})
        EXPECT_TRUE(IsContentHashedName(name)) << name;
    // Each name breaks the pattern in one way: no hash, upper case, 11 or 13 digits, nothing
    // before the hash or after the last dot, a letter past f, no dots at all.
    for (const char* name : {"index.html", "dravik.wasm", "dravik.3F9A0C1B2D4E.wasm", "dravik.3f9a0c1b2d4.wasm",
                             "dravik.3f9a0c1b2d4e0.wasm", ".3f9a0c1b2d4e.wasm", "dravik.3f9a0c1b2d4e.",
                             "dravik.3f9a0c1b2d4g.wasm", "3f9a0c1b2d4e"})
        EXPECT_FALSE(IsContentHashedName(name)) << name;
}

// Stands in for a connection without opening a socket; the test recognises victims by comparing
// pointers.
class FakeConnection final : public TrackedConnection {
public:
    void Close() override { closed = true; }
    void CloseWhenIdle() override {}
    bool closed = false;
};

// The cap closes the connection idle the longest, then the one whose head has come in the longest;
// a connection whose request is in flight is never chosen, nor one chosen before.
TEST(ConnectionTable, VictimsAreTheLongestIdleThenTheSlowest) {
    using Clock = ConnectionTable::Clock;
    const auto t0 = Clock::now();
    // The table is told the time in each call, so the test can place events seconds apart without
    // sleeping.
    const auto at = [t0](int seconds) { return t0 + std::chrono::seconds(seconds); };
    ConnectionTable table;
    std::vector<std::shared_ptr<FakeConnection>> c;
    std::vector<ConnectionTable::Handle> handles;
    for (int i = 0; i < 5; ++i) {
        c.push_back(std::make_shared<FakeConnection>());
        handles.push_back(table.Add(c.back(), at(0)));
    }
    // The times run against the order of the indexes, so picking by position would fail. Idle
    // connections go first, the one since 3 before the one since 4; then the heads, since 1 before
    // since 2. Connection 4 has waited longer than either idle one and still comes after them.
    table.SetPhase(handles[0], ConnectionPhase::Busy, at(1));
    table.SetPhase(handles[1], ConnectionPhase::Head, at(2));
    table.SetPhase(handles[2], ConnectionPhase::Idle, at(4));
    table.SetPhase(handles[3], ConnectionPhase::Idle, at(3));
    table.SetPhase(handles[4], ConnectionPhase::Head, at(1));
    EXPECT_EQ(table.TakeVictim(at(5)), c[3]);
    EXPECT_EQ(table.TakeVictim(at(5)), c[2]);
    EXPECT_EQ(table.TakeVictim(at(5)), c[4]);
    EXPECT_EQ(table.TakeVictim(at(5)), c[1]);
    EXPECT_EQ(table.TakeVictim(at(5)), nullptr);
    // Taking a victim does not drop its entry; the size falls only with Remove.
    EXPECT_EQ(table.size(), 5u);

    // A connection that has gone is not chosen.
    table.SetPhase(handles[2], ConnectionPhase::Idle, at(6));
    // The table does not keep a connection alive: this releases it, yet its entry stays until the
    // handle is removed below.
    c[2].reset();
    EXPECT_EQ(table.TakeVictim(at(7)), nullptr);
    table.Remove(handles[2]);
    EXPECT_EQ(table.size(), 4u);
}

// What an answer's body puts on the wire: the connection sends a file with sendfile, but where that
// cannot be, the body reads the part itself, a piece at a time.
TEST(AnswerBodies, GiveTheirTextTheirPartOfSharedBytesOrOfAFile) {
    DravikServerTest::TempFolder folder;
    std::string content(40000, '\0');
    // A pattern of 23 letters does not line up with pieces of a power of two: 4096 bytes further
    // on it is shifted by 2, so a piece repeated or left out shows.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>('a' + i % 23);
    std::ofstream(folder.path() / "file.bin", std::ios::binary) << content;
    // Drives the writer as a serializer would: init once, then get until it yields nothing or its
    // flag says that no more follows. Each piece is copied before the next get, which may reuse
    // the buffer. The writer refers to the response, so that is declared first and outlives it.
    const auto written = [](AnswerBody::value_type body) {
        boost::beast::http::response<AnswerBody> response;
        response.body() = std::move(body);
        AnswerBody::writer writer(response.base(), response.body());
        boost::beast::error_code ec;
        writer.init(ec);
        std::string out;
        while (const auto piece = writer.get(ec)) {
            out.append(static_cast<const char*>(piece->first.data()), piece->first.size());
            if (!piece->second) break;
        }
        EXPECT_FALSE(ec) << ec.message();
        return out;
    };
    AnswerBody::value_type text;
    text.text = "not found";
    EXPECT_EQ(written(std::move(text)), "not found");

    AnswerBody::value_type shared;
    shared.shared = std::make_shared<const std::string>(content);
    shared.offset = 100;
    shared.length = 50;
    EXPECT_EQ(written(std::move(shared)), content.substr(100, 50));

    AnswerBody::value_type file;
    file.file = FileHandle(::open((folder.path() / "file.bin").c_str(), O_RDONLY));
    file.offset = 1000;
    // The part ends at 36000, short of the 40000 bytes in the file, so the writer must stop by the
    // length and not at the end of the file.
    file.length = 35000;
    // Asked before the body is moved into the lambda, after which file no longer holds it.
    EXPECT_EQ(AnswerBody::size(file), 35000u);
    // A failure here prints only a boolean; EXPECT_EQ would print the long strings.
    EXPECT_TRUE(written(std::move(file)) == content.substr(1000, 35000));
}

// A shortage of descriptors or memory, an aborted connection or an interrupted call can pass while
// the listening socket stays good, so trying again makes sense. The second list concerns the
// socket or the call itself, which another try would not mend.
TEST(AcceptErrors, OnlyABrokenSocketEndsTheServer) {
    for (const int transient : {EMFILE, ENFILE, ENOBUFS, ENOMEM, ECONNABORTED, EPROTO, EPERM, EINTR, ENETDOWN})
        EXPECT_TRUE(IsTransientAcceptError({transient, boost::system::system_category()})) << transient;
    for (const int fatal : {EBADF, EINVAL, ENOTSOCK, EFAULT})
        EXPECT_FALSE(IsTransientAcceptError({fatal, boost::system::system_category()})) << fatal;
}

}  // namespace
}  // namespace DravikServer
