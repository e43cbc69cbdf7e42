// dravik-server as a program: its settings, its start without any, its static files and CORS.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "server/server_fixture.h"

namespace DravikServerTest {
namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// Makes missing parent folders and replaces an existing file's text. The stream is a temporary,
// closed at the end of its statement, so the bytes are written out before the next step. Binary
// mode keeps them as given.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ServerProgram, HelpNamesEverySetting) {
    // Help is a successful run: the code is 0 and the text goes to stdout, where the refused
    // starts of the next test write nothing.
    const auto run = RunServerToEnd({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--host", "--port", "--db", "--postgres", "--salt", "--static", "--cors-origin"})
        EXPECT_THAT(run.out, HasSubstr(option));
}

TEST(ServerProgram, BadSettingsExitWithTwoAndSayWhy) {
    // The message is a part of the text expected on stderr. Settings refused for their value name
    // the option, while those that fail in use are known by what failed, such as "cannot open".
    // The bad host comes with port 0, so a port already taken cannot be the cause.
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
        {{"--log-level", "loud"}, "--log-level"},
        {{"--promo-list", "/no/such/file.json"}, "--promo-list"},
        {{"--port"}, "needs a value"},
    };
    for (const auto& c : cases) {
        const auto run = RunServerToEnd(c.args);
        // The first argument names the case when it fails.
        EXPECT_EQ(run.exitCode, 2) << c.args.front();
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(run.out, "");
    }
    // The message names the setting, never the value.
    EXPECT_THAT(RunServerToEnd({"--salt=Secret-Salt-That-Is-Long"}).err, Not(HasSubstr("Secret")));
}

TEST(ServerProgram, StartsWithoutConfigurationAndSpeaksTheProtocol) {
    TempFolder folder;
    // With port 0 the system picks a free port, so tests can run side by side. No database is
    // named, so the server makes its own, looked for in the given folder at the end of the test.
    ServerProcess server({"--port", "0"}, folder.path());
    // An empty text means the server has started; without that the rest of the test has nothing to
    // talk to.
    ASSERT_EQ(server.startError(), "");
    auto client = server.Client();
    // A player not seen before has 3 hints, so one less leaves 2.
    EXPECT_EQ(client.Get("/php/update_hints.php?uid=1&u_val=-1&")->body, "2");
    // The built-in salt is the game's own.
    const std::string stats = R"({"status":"ok","st":[],"pr":1500})";
    // The hash is taken over the same string that is posted; a single changed byte, even a space
    // in the JSON, would need another hash.
    const auto saved =
        client.Post("/php/save_info.php?",
                    httplib::Params{{"uid", "1"}, {"stats", stats}, {"hash", HashOf(stats, "Dr4vik-S4lt!")}});
    // The result is empty when no answer came, so it is checked before its status is read.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    // The rating sent as "pr" comes back as "r" on the board, which shows that the upload was
    // stored and not merely accepted.
    EXPECT_EQ(client.Get("/php/get_leaders.php?cnt=50&")->body,
              R"({"leaderBoardContents":[{"uid":1,"r":1500}]})");
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_TRUE(fs::exists(folder.path() / "dravik-server.db"));
}

TEST(ServerProgram, KeepsItsDataAcrossRestarts) {
    TempFolder folder;
    // Both starts use the same arguments and so open the same file. Port 0 lets the second take
    // another port, without waiting for the first one to be free.
    const std::vector<std::string> args = {"--port", "0", "--db", (folder.path() / "players.db").string()};
    {
        // The inner scope ends the first process before the second opens the database, so what the
        // second answers must come from the disk.
        ServerProcess server(args);
        ASSERT_EQ(server.startError(), "");
        EXPECT_EQ(server.Client().Get("/php/update_reverts.php?uid=4&u_val=1&")->body, "4");
    }
    ServerProcess server(args);
    ASSERT_EQ(server.startError(), "");
    // Without u_val the request only reads, so the 4 can come only from the first run.
    EXPECT_EQ(server.Client().Get("/php/update_reverts.php?uid=4&")->body, "4");
}

// With the networks' secrets set, a write needs the host page's launch signature for its player.
TEST(ServerProgram, WritesNeedTheLaunchSignatureWhenTheSecretsAreSet) {
    TempFolder folder;
    ServerProcess server({"--port", "0", "--db", (folder.path() / "test.db").string(), "--vk-secret",
                          "vk-test-secret", "--ok-secret", "ok-test-secret"});
    ASSERT_EQ(server.startError(), "");
    auto client = server.Client();
    // This signature and the next belong to player 12 and to the secrets given above. Changing a
    // secret, the player or one of the signed fields means making new ones.
    const std::string vk12 = "&api_id=51&viewer_id=12&auth_key=adcca569d8ef4e29df43756132bbfc36";
    const std::string ok12 = "&logged_user_id=12&session_key=sess-abc&auth_sig=b7447adf5e7df28cabbc178621a48ba6";
    // The signature texts begin with "&", so they can be put behind a query that already has a
    // uid.
    const auto counter = [&](const std::string& query) { return client.Get("/php/update_hints.php?" + query)->body; };
    // A refused write answers -1 and changes nothing: the first accepted one below gives 4, which
    // is 3 and one more.
    EXPECT_EQ(counter("uid=12&u_val=1"), "-1");
    EXPECT_EQ(counter("uid=13&u_val=1" + vk12), "-1");  // player 12's signature does not write for 13
    EXPECT_EQ(counter("uid=12&u_val=1" + vk12), "4");
    // With both secrets set, the signature of either network is enough for a write.
    EXPECT_EQ(counter("uid=12&u_val=-1" + ok12), "3");
    EXPECT_EQ(counter("uid=13"), "3");  // reading needs no signature

    const std::string stats = R"({"status":"ok","st":[],"pr":1500})";
    // The hash is right and the same form is sent twice, so the 403 can come only from the missing
    // launch signature.
    const httplib::Params form{{"uid", "12"}, {"stats", stats}, {"hash", HashOf(stats, "Dr4vik-S4lt!")}};
    const auto unsigned_ = client.Post("/php/save_info.php?", form);
    ASSERT_TRUE(unsigned_);
    EXPECT_EQ(unsigned_->status, 403);
    // The signature travels in the query and the fields in the body. substr(1) takes off the
    // leading "&", as nothing stands before it after the "?".
    const auto signed_ = client.Post(("/php/save_info.php?" + vk12.substr(1)).c_str(), form);
    ASSERT_TRUE(signed_);
    EXPECT_EQ(signed_->status, 200);
    // Both secrets end in this text, so one search covers the two of them.
    EXPECT_THAT(server.Log(), Not(HasSubstr("test-secret")));
}

TEST(ServerProgram, ServesThePromotionListAndTellsItsHealthAndMetrics) {
    TempFolder folder;
    WriteFile(folder.path() / "promo.json",
              R"({"appsList":[{"id":"g1","imageUrl":"https://a.example/1.png","description":"Chess","isActive":true,)"
              R"("game":"chess","lan":"en"}]})");
    const std::vector<std::string> base = {"--port", "0", "--db", (folder.path() / "test.db").string()};
    {
        // Without a list the route still exists and answers with an empty one. This server ends
        // with the scope, before the next opens the same database.
        ServerProcess plain(base);
        ASSERT_EQ(plain.startError(), "");
        EXPECT_EQ(plain.Client().Get("/php/cross_v2.php?net=gp&")->body, R"({"appsList":[]})");
    }
    auto args = base;
    args.insert(args.end(), {"--promo-list", (folder.path() / "promo.json").string()});
    ServerProcess server(args);
    ASSERT_EQ(server.startError(), "");
    auto client = server.Client();
    const auto promo = client.Get("/php/cross_v2.php?net=gp&");
    ASSERT_TRUE(promo);
    EXPECT_EQ(promo->get_header_value("Content-Type"), "application/json; charset=utf-8");
    // The raw text holds the description as it was in the file, so the list has been read and
    // passed on.
    EXPECT_THAT(promo->body, HasSubstr(R"("description":"Chess")"));

    const auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, "ok");
    // One request to a known route and one to an unknown route, made before the metrics are read,
    // give the counters something to show.
    client.Get("/php/update_hints.php?uid=1&u_val=1&");
    client.Get("/php/nothing.php");
    const auto metrics = client.Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_THAT(metrics->get_header_value("Content-Type"), HasSubstr("text/plain; version=0.0.4"));
    // Counting starts anew with each process: cross_v2 stands at 1 although the plain server
    // answered it too. An unknown path is counted under "other", not under its own name. The size
    // of the write-ahead log varies, so only the name and the space after it are looked for.
    for (const char* line : {"dravik_http_requests_total{route=\"update_hints\",status=\"200\"} 1\n",
                             "dravik_http_requests_total{route=\"cross_v2\",status=\"200\"} 1\n",
                             "dravik_http_requests_total{route=\"other\",status=\"404\"} 1\n",
                             "dravik_http_request_duration_seconds_count{route=\"healthz\"} 1\n",
                             "dravik_database_errors_total 0\n",
                             "dravik_sqlite_wal_bytes "})
        EXPECT_THAT(metrics->body, HasSubstr(line));
    // The connection asking is open; those before it may not have finished closing yet.
    EXPECT_THAT(metrics->body, ContainsRegex("\ndravik_http_open_connections [1-9][0-9]*\n"));
}

TEST(ServerProgram, TheLogLevelLeavesOutTheRequestLines) {
    TempFolder folder;
    ServerProcess server({"--port", "0", "--db", (folder.path() / "test.db").string(), "--log-level", "warning"});
    ASSERT_EQ(server.startError(), "");
    // At the level "info" this request would leave a line; here it must not.
    server.Client().Get("/php/update_hints.php?uid=1&");
    // The log is read after the end of the process, so a line written late would be found too.
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_EQ(server.Log().find("update_hints"), std::string::npos);
    // The spaces on both sides match the level as a word of its own, not as a part of another
    // word.
    EXPECT_EQ(server.Log().find(" info "), std::string::npos);
}

// The write-ahead log is copied into the database and cut back while uploads go on, and a clean
// stop leaves no log behind.
TEST(ServerProgram, TheSqliteLogStaysSmallUnderUploads) {
    TempFolder folder;
    const auto db = folder.path() / "players.db";
    ServerProcess server({"--port", "0", "--db", db.string(), "--threads", "4"});
    ASSERT_EQ(server.startError(), "");
    // SQLite keeps its write-ahead log beside the database, under the same name with "-wal" added.
    // The form of file_size with an error code does not throw, so a log that does not exist counts
    // as 0 bytes.
    const auto walBytes = [&] {
        std::error_code error;
        const auto size = fs::file_size(db.string() + "-wal", error);
        return error ? 0 : size;
    };
    std::string history = R"({"gh":[)";
    // Entries are added until the text reaches 256 KiB, so each upload puts a good amount into the
    // log.
    while (history.size() < (256 << 10))
        history += R"({"pon":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},)";
    // The last character is the comma after the last entry; it becomes the bracket that closes the
    // array, and the next line closes the object.
    history.back() = ']';
    history += '}';
    auto client = server.Client();
    std::uintmax_t largest = 0;
    const auto start = std::chrono::steady_clock::now();
    // The loop is bounded by time, not by a number of uploads, since the log is cut back in the
    // background while this goes on.
    for (int i = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds(4); ++i) {
        // Fifty players take turns, so later uploads replace earlier ones. The database stops
        // growing while the log still receives every write.
        const auto saved = client.Post("/php/save_info.php?", httplib::Params{{"uid", std::to_string(i % 50)},
                                                                              {"history", history},
                                                                              {"hash", HashOf(history, "Dr4vik-S4lt!")}});
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->status, 200);
        // The size is taken after each upload and the largest kept, as a look at the end alone
        // would miss a peak that was cut back in between.
        largest = std::max(largest, walBytes());
        // The pause keeps the load under 100 uploads a second, about 25 MiB of text.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Past 16 MiB a checkpoint cuts the log within a second, whatever was written meanwhile.
    EXPECT_LT(largest, 40u << 20);
    EXPECT_EQ(server.Stop(), 0);
    // SQLite removes the log when the last connection closes cleanly; a log left by a stop halfway
    // would show here as a size above 0.
    EXPECT_EQ(walBytes(), 0u);
}

// Builds a small site in a folder of its own and starts a server on it for each test, so a test
// may change or remove files. The database and secret.txt lie one level above the site, where no
// request should reach them.
class StaticFilesOverHttp : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(site() / "index.html", "<!doctype html>");
        // The length is given because the text begins with a zero byte; without it the string
        // would be empty.
        WriteFile(site() / "game.wasm", std::string("\0asm", 4));
        WriteFile(site() / "game.data", "packed");
        WriteFile(site() / "sub" / "style.css", "body{}");
        // The browser build's form: content-hashed names with their brotli and gzip forms beside them.
        WriteFile(site() / "dravik.3f9a0c1b2d4e.wasm", std::string("\0asm-plain", 10));
        // The bodies are plain words, not real brotli or gzip, so the bytes received tell which
        // file was sent.
        WriteFile(site() / "dravik.3f9a0c1b2d4e.wasm.br", "brotli-bytes");
        WriteFile(site() / "dravik.3f9a0c1b2d4e.wasm.gz", "gzip-bytes");
        // This font has no compressed forms beside it, so it must be sent as it is, even to a
        // client that accepts brotli.
        WriteFile(site() / "fonts" / "DejaVuSans.0123456789ab.woff2", "wOF2");
        WriteFile(site() / "dravik.0123456789ab.data", "packed");
        WriteFile(site() / "vk.html", "<!doctype html><title>vk</title>");
        // Here only the gzip form exists, which makes a client that names brotli first fall back
        // to it.
        WriteFile(site() / "vk.html.gz", "gzip-of-vk");
        WriteFile(site() / "site.webmanifest", "{}");
        // This file lies inside the site and has to be refused for its name, which begins with a
        // dot.
        WriteFile(site() / ".env", "SECRET=1");
        WriteFile(folder_.path() / "secret.txt", "do not serve");
        // The link leads out of the site by a path that has no ".." in it.
        fs::create_directory_symlink(folder_.path(), site() / "link-out");
        // The process starts in the constructor, so it is made only now: a folder missing at the
        // start would be refused as a bad --static.
        server_ = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--db", (folder_.path() / "test.db").string(), "--static",
                                     site().string(), "--cors-origin", "https://games.example"});
        ASSERT_EQ(server_->startError(), "");
    }

    fs::path site() const { return folder_.path() / "site"; }

    // Sends the target exactly as written, where a client library might encode or shorten it. The
    // server is asked to close the connection, which marks the end of the answer.
    std::string Raw(const std::string& target) {
        return RawRequest(server_->port(),
                          "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    }

    // Declared before the server and so destroyed after it: the process is gone before its folder
    // is removed.
    TempFolder folder_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(StaticFilesOverHttp, ServesTheBuildWithItsContentTypes) {
    auto client = server_->Client();
    // A null type stands for an expected 404, a null body for one that is not compared. The wasm
    // body begins with a zero byte, which a C string cannot hold.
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
        // "/" is answered with index.html, while "/sub/" has no such file and gives a 404, not a
        // listing.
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

TEST_F(StaticFilesOverHttp, PrecompressedFormsAreChosenByAcceptEncoding) {
    // "br;q=0" rules brotli out, so gzip is taken even at half weight. The type stays that of the
    // uncompressed file. Names with a content hash may be kept for 31536000 seconds, which is 365
    // days, since changed content gets a new name; the others are asked for again with "no-cache".
    const struct {
        const char* target;
        const char* acceptEncoding;
        const char* encoding;  // "" for none
        std::string body;
        const char* type;
        const char* cacheControl;
    } cases[] = {
        {"/dravik.3f9a0c1b2d4e.wasm", "gzip, deflate, br", "br", "brotli-bytes", "application/wasm",
         "public, max-age=31536000, immutable"},
        {"/dravik.3f9a0c1b2d4e.wasm", "gzip", "gzip", "gzip-bytes", "application/wasm",
         "public, max-age=31536000, immutable"},
        {"/dravik.3f9a0c1b2d4e.wasm", "br;q=0, gzip;q=0.5", "gzip", "gzip-bytes", "application/wasm",
         "public, max-age=31536000, immutable"},
        {"/dravik.3f9a0c1b2d4e.wasm", "", "", std::string("\0asm-plain", 10), "application/wasm",
         "public, max-age=31536000, immutable"},
        {"/vk.html", "br, gzip", "gzip", "gzip-of-vk", "text/html; charset=utf-8", "no-cache"},
        {"/fonts/DejaVuSans.0123456789ab.woff2", "br", "", "wOF2", "font/woff2", "public, max-age=31536000, immutable"},
        {"/dravik.0123456789ab.data", "br", "", "packed", "application/octet-stream",
         "public, max-age=31536000, immutable"},
        {"/site.webmanifest", "", "", "{}", "application/manifest+json; charset=utf-8", "no-cache"},
        {"/", "br", "", "<!doctype html>", "text/html; charset=utf-8", "no-cache"},
    };
    for (const auto& c : cases) {
        // The raw client sends just these fields and shows the body undecoded, so a library's own
        // Accept-Encoding cannot blur the result.
        RawClient client(server_->port());
        client.Send(std::string("GET ") + c.target + " HTTP/1.1\r\nHost: x\r\nAccept-Encoding: " + c.acceptEncoding +
                    "\r\n\r\n");
        const auto answer = client.Read();
        const std::string what = std::string(c.target) + " [" + c.acceptEncoding + "]";
        ASSERT_EQ(answer.status, 200) << what;
        EXPECT_EQ(answer.body, c.body) << what;
        // The line breaks on both sides make this match a whole field, so a longer value does not
        // pass.
        EXPECT_THAT(answer.head, HasSubstr(std::string("\r\nContent-Type: ") + c.type + "\r\n")) << what;
        EXPECT_THAT(answer.head, HasSubstr(std::string("\r\nCache-Control: ") + c.cacheControl + "\r\n")) << what;
        if (*c.encoding != '\0') {
            EXPECT_THAT(answer.head, HasSubstr(std::string("\r\nContent-Encoding: ") + c.encoding + "\r\n")) << what;
        } else {
            EXPECT_THAT(answer.head, Not(HasSubstr("Content-Encoding"))) << what;
        }
        // A file with compressed forms varies by Accept-Encoding, whichever form was sent.
        const bool varies = std::string_view(c.target) == "/dravik.3f9a0c1b2d4e.wasm" || std::string_view(c.target) == "/vk.html";
        // In an answer this field name is expected as the value of Vary. It would be missing for
        // files without compressed forms, whose bytes are the same for any client.
        EXPECT_EQ(answer.head.find("Accept-Encoding") != std::string::npos, varies) << what;
    }
}

TEST_F(StaticFilesOverHttp, AMatchingETagIsAnsweredWithNotModified) {
    // Each extra field must end with its own line break, as the one added here closes the head.
    const auto ask = [&](const std::string& target, const std::string& fields) {
        RawClient client(server_->port());
        client.Send("GET " + target + " HTTP/1.1\r\nHost: x\r\n" + fields + "\r\n");
        return client.Read();
    };
    const auto etagOf = [](const std::string& head) {
        // The searched text is 8 characters long, so the value starts at at + 8. The search for
        // its end starts at at + 2, past the line break already found. With at = 100 and the end
        // at 111, 3 characters are taken, the quotes among them.
        const auto at = head.find("\r\nETag: ");
        return head.substr(at + 8, head.find("\r\n", at + 2) - at - 8);
    };
    const auto plain = ask("/dravik.3f9a0c1b2d4e.wasm", "");
    const auto brotli = ask("/dravik.3f9a0c1b2d4e.wasm", "Accept-Encoding: br\r\n");
    const std::string etag = etagOf(plain.head);
    ASSERT_FALSE(etag.empty());
    EXPECT_NE(etagOf(brotli.head), etag);  // each form has its own tag

    // The matching tag stands second, so the whole list has to be looked through.
    const auto again = ask("/dravik.3f9a0c1b2d4e.wasm", "If-None-Match: \"other\", " + etag + "\r\n");
    EXPECT_EQ(again.status, 304);
    EXPECT_EQ(again.body, "");
    EXPECT_THAT(again.head, HasSubstr("\r\nETag: " + etag + "\r\n"));
    // If-None-Match compares weakly: the "W/" in front makes no difference.
    EXPECT_EQ(ask("/dravik.3f9a0c1b2d4e.wasm", "If-None-Match: W/" + etag + "\r\n").status, 304);
    // The tag is that of the plain form but brotli would be sent now, so a 304 would leave the
    // client with bytes of the wrong form.
    EXPECT_EQ(ask("/dravik.3f9a0c1b2d4e.wasm", "Accept-Encoding: br\r\nIf-None-Match: " + etag + "\r\n").status, 200);

    // After a change the old tag no longer matches.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    WriteFile(site() / "dravik.3f9a0c1b2d4e.wasm", "changed");
    EXPECT_EQ(ask("/dravik.3f9a0c1b2d4e.wasm", "If-None-Match: " + etag + "\r\n").status, 200);

    // HEAD tells the fields of GET, without the body.
    RawClient head(server_->port());
    head.Send("HEAD /index.html HTTP/1.1\r\nHost: x\r\n\r\n");
    // Content-Length gives 15, the length of "<!doctype html>", yet no body follows. The reader is
    // told so by the flag, or it would wait for those bytes.
    const auto headAnswer = head.Read(std::chrono::seconds(5), true);
    EXPECT_EQ(headAnswer.status, 200);
    EXPECT_THAT(headAnswer.head, HasSubstr("Content-Length: 15\r\n"));
    // Sent on the same connection: body bytes wrongly sent after HEAD would stand before this
    // answer and spoil it.
    head.Send("GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(head.Read().body, "<!doctype html>");
}

TEST_F(StaticFilesOverHttp, AFileReplacedOnTheDiskIsServedAtOnce) {
    // Gives the status as text when it is not 200, so one comparison covers both outcomes.
    const auto body = [&](const std::string& target) {
        RawClient client(server_->port());
        client.Send("GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n");
        const auto answer = client.Read();
        return answer.status == 200 ? answer.body : std::to_string(answer.status);
    };
    ASSERT_EQ(body("/sub/style.css"), "body{}");
    // The new text is written under another name and then renamed over the old one, so the served
    // name never points to a half-written file.
    WriteFile(site() / "sub" / "next.tmp", "body{color:red}");
    fs::rename(site() / "sub" / "next.tmp", site() / "sub" / "style.css");
    EXPECT_EQ(body("/sub/style.css"), "body{color:red}");
    // The file has been served twice by now; a copy kept in memory must not outlive it.
    fs::remove(site() / "sub" / "style.css");
    EXPECT_EQ(body("/sub/style.css"), "404");
}

// Too large to be held in memory: read from the disk as it is sent.
TEST_F(StaticFilesOverHttp, LargeFilesAreSentWholeOrInPart) {
    std::string large(3 << 20, '\0');
    // The letters shift by one more every 4096 bytes, so a block that is lost, repeated or
    // misplaced changes the text. For example, position 0 holds "a", 1 holds "h" and 4096 holds
    // "v".
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    WriteFile(site() / "large.data", large);
    const auto ask = [&](const std::string& fields) {
        RawClient client(server_->port());
        client.Send("GET /large.data HTTP/1.1\r\nHost: x\r\n" + fields + "\r\n");
        return client.Read(std::chrono::seconds(10));
    };
    const auto whole = ask("");
    EXPECT_EQ(whole.status, 200);
    // Compared inside EXPECT_TRUE, so a failure prints the size and not 3 MiB of text.
    EXPECT_TRUE(whole.body == large) << whole.body.size() << " bytes";
    // Both ends of a range are included: 2500000 - 1000000 + 1 = 1500001 bytes.
    const auto part = ask("Range: bytes=1000000-2500000\r\n");
    EXPECT_EQ(part.status, 206);
    EXPECT_TRUE(part.body == large.substr(1000000, 1500001)) << part.body.size() << " bytes";
}

TEST_F(StaticFilesOverHttp, NoPathLeavesTheFolder) {
    // The steps upwards come plain and with encoded dots, slashes and backslashes, then the link,
    // a zero byte in the name and the dot file in two spellings. They must be judged after
    // decoding.
    for (const char* target :
         {"/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt",
          "/sub%2f..%2f..%2fsecret.txt", "/..%5csecret.txt", "/link-out/secret.txt", "/secret.txt%00.html",
          "/.env", "/%2eenv"}) {
        const std::string answer = Raw(target);
        EXPECT_THAT(answer, Not(HasSubstr("do not serve"))) << target;
        EXPECT_THAT(answer, Not(HasSubstr("SECRET"))) << target;
        // The exact refusal is left open; what counts is that neither content nor a 200 comes
        // back.
        EXPECT_THAT(answer, Not(HasSubstr(" 200 "))) << target;
    }
}

TEST_F(StaticFilesOverHttp, TheGamePageMayCallTheApiFromItsOrigin) {
    auto client = server_->Client();
    const auto answer = client.Get("/php/update_hints.php?uid=3&");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "https://games.example");
    // A browser asks with OPTIONS before some requests to another origin and makes them only if
    // the answer allows it.
    const auto preflight = client.Options("/php/save_info.php");
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "https://games.example");
    EXPECT_THAT(preflight->get_header_value("Access-Control-Allow-Methods"), HasSubstr("POST"));
}

}  // namespace
}  // namespace DravikServerTest
