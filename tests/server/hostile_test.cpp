// dravik-server under the traffic of an attacker: requests past every limit, framings a proxy could
// read otherwise, slow senders, more connections than it takes, descriptors running out, a stop
// while clients hang on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "server/server_fixture.h"

namespace DravikServerTest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

// The request a smuggler hides behind another: it would give player 66 a hint.
const std::string SMUGGLED = "GET /php/update_hints.php?uid=66&u_val=1& HTTP/1.1\r\nHost: x\r\n\r\n";

// Repeats one full chunk until at least total bytes are covered, then adds the zero-size chunk
// that ends the body. The last chunk is not trimmed, so the payload rounds up to a multiple of
// chunk: Chunked(1100000, 65536) gives 17 chunks, 1114112 bytes. chunk must not be 0, or the loop
// would not advance.
std::string Chunked(std::size_t total, std::size_t chunk) {
    std::string body;
    char size[32];
    // Chunk sizes go on the wire in hexadecimal: 65536 becomes "10000".
    std::snprintf(size, sizeof size, "%zx\r\n", chunk);
    for (std::size_t sent = 0; sent < total; sent += chunk)
        body.append(size).append(chunk, 'a').append("\r\n");
    return body + "0\r\n\r\n";
}

// Gives each test its own folder and a server process over it. A test that needs other options
// resets server_ and calls Start again; the folder stays, so site files and test.db carry over to
// the second server.
class HostileTraffic : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }

    // extra follows the defaults, so a test that passes "--idle-timeout" again relies on the later
    // value counting. Callers reset server_ first: the assignment below destroys an old process
    // only once the new one is constructed, and both would then have test.db open.
    void Start(const std::vector<std::string>& extra, const std::vector<std::string>& launcher = {}) {
        fs::create_directories(folder_.path() / "site");
        std::ofstream(folder_.path() / "site" / "index.html") << "<!doctype html>";
        // Port 0 lets the system pick a free port, which the tests read back with port().
        // Time-outs of one second keep the tests of slow clients short.
        std::vector<std::string> args = {"--port", "0", "--db", (folder_.path() / "test.db").string(), "--static",
                                          (folder_.path() / "site").string(), "--threads", "4", "--header-timeout",
                                          "1", "--body-timeout", "1", "--idle-timeout", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        server_ = std::make_unique<ServerProcess>(args, fs::current_path(), launcher);
        ASSERT_EQ(server_->startError(), "");
    }

    // A plain request on a connection of its own.
    std::string Get(const std::string& target) {
        RawClient client(server_->port());
        client.Send("GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n");
        const auto answer = client.Read();
        // EXPECT rather than ASSERT, which needs a function returning void; the body is returned
        // even after a wrong status.
        EXPECT_EQ(answer.status, 200) << target;
        return answer.body;
    }

    // Declared before server_ and so destroyed after it: the process goes while its database and
    // site still exist.
    TempFolder folder_;
    std::unique_ptr<ServerProcess> server_;
};

// Each case sends one bad request with SMUGGLED right behind it on the same connection. The status
// alone would not be enough: the server must also announce the close, carry it out and answer
// nothing more, and the counter at the end shows that the second request did not run unanswered
// either.
TEST_F(HostileTraffic, RequestsPastALimitOrWithAnUnclearEndAreRefusedAndNothingBehindThemRuns) {
    const std::string save = "POST /php/save_info.php HTTP/1.1\r\nHost: x\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    // 70 short lines, 690 bytes in all, so only their number can be too high.
    std::string manyHeaders;
    for (int i = 0; i < 70; ++i)
        manyHeaders += "X-A" + std::to_string(i) + ": b\r\n";
    // 12 lines of little more than 2000 bytes: each is far shorter than the long header line below
    // and they are few, so only their sum can be too large.
    std::string largeHead;
    for (int i = 0; i < 12; ++i)
        largeHead += "X-B" + std::to_string(i) + ": " + std::string(2000, 'b') + "\r\n";
    // The body of 2000000 bytes is only declared, so the refusal must come from the length in the
    // head. The GET with a body declares exactly the size of SMUGGLED: a server that ignored the
    // length would take those bytes for the next request. The last case gives its length, 11,
    // because a string built from the bare literal would end at the first zero byte.
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"long request line", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", 414},
        {"long header line", "GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n", 431},
        {"too many headers", "GET / HTTP/1.1\r\nHost: x\r\n" + manyHeaders + "\r\n", 431},
        {"head too large", "GET / HTTP/1.1\r\nHost: x\r\n" + largeHead + "\r\n", 431},
        {"endless headers", "GET / HTTP/1.1\r\nHost: x\r\n" + std::string(200000, 'h'), 431},
        {"body too large", save + "Content-Length: 2000000\r\n\r\n", 413},
        {"chunked body too large", save + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(1100000, 65536), 413},
        {"GET with a body", "GET /php/get_leaders.php?cnt=1& HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                std::to_string(SMUGGLED.size()) + "\r\n\r\n",
         413},
        {"GET with a chunked body", "GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", 413},
        {"a body of no length", save + "\r\n", 411},
        {"a transfer coding other than chunked", save + "Transfer-Encoding: gzip, chunked\r\n\r\n", 501},
        {"chunked twice", save + "Transfer-Encoding: chunked, chunked\r\n\r\n", 501},
        {"length and chunked", save + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"two lengths", save + "Content-Length: 4\r\nContent-Length: 5\r\n\r\n", 400},
        {"a compressed body (bomb)", save + "Content-Encoding: gzip\r\nContent-Length: 20\r\n\r\n" + std::string(20, '\x1f'),
         415},
        {"no Host", "GET /php/get_leaders.php?cnt=1& HTTP/1.1\r\n\r\n", 400},
        {"two Hosts", "GET /php/get_leaders.php?cnt=1& HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400},
        {"space before the colon", save + "Content-Length : 4\r\n\r\n", 400},
        {"not HTTP", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), 400},
    };
    for (const auto& c : cases) {
        RawClient client(server_->port());
        client.Send(c.request + SMUGGLED);
        const auto answer = client.Read();
        EXPECT_EQ(answer.status, c.status) << c.what << "\n" << answer.head;
        EXPECT_THAT(answer.head, HasSubstr("Connection: close")) << c.what;
        EXPECT_TRUE(client.ClosedWithin(4s)) << c.what;
        // A second answer could still arrive until the connection closes, so the leftover bytes
        // are searched only after that.
        EXPECT_EQ(client.unread().find("HTTP/1.1"), std::string::npos) << c.what << ": a second answer came";
    }
    EXPECT_EQ(Get("/php/update_hints.php?uid=66&"), "3");
    // The spaces on both sides pin the match to the status field: a logged target has its spaces
    // replaced, and a duration is written with decimals.
    EXPECT_EQ(server_->Log().find(" 500 "), std::string::npos);
}

TEST_F(HostileTraffic, OneRangeAtMostAndOnlyOfStaticFiles) {
    // Each byte is the digit of its own offset, so a part shows where it was cut: bytes 2 to 4
    // read "234".
    std::ofstream(folder_.path() / "site" / "data.bin") << "0123456789";
    const auto ask = [&](const std::string& target, const std::string& range) {
        RawClient client(server_->port());
        client.Send("GET " + target + " HTTP/1.1\r\nHost: x\r\nRange: " + range + "\r\n\r\n");
        return client.Read();
    };
    auto part = ask("/data.bin", "bytes=2-4");
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "234");
    EXPECT_THAT(part.head, HasSubstr("Content-Range: bytes 2-4/10"));
    // 400 ranges of one byte, each satisfiable alone; it is the list that makes the server ignore
    // the header and send the file once, with a 200.
    std::string many = "bytes=0-0";
    for (int i = 1; i < 400; ++i)
        many.append(",").append(std::to_string(i % 10)).append("-").append(std::to_string(i % 10));
    const auto whole = ask("/data.bin", many);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, "0123456789");
    // The last offset is 9, so a range from 10 starts just past the end.
    EXPECT_EQ(ask("/data.bin", "bytes=10-").status, 416);
    // The answer is a single byte, so "bytes=0-0" would cover all of it and the body would look
    // the same: only 200 instead of 206 tells that the range was ignored.
    const auto api = ask("/php/update_hints.php?uid=9&", "bytes=0-0");
    EXPECT_EQ(api.status, 200);
    EXPECT_EQ(api.body, "3");
}

// Deadlines of one second: a head or a body that takes longer is cut off, a kept-alive connection
// that stays silent is closed; meanwhile every other client is served at once.
TEST_F(HostileTraffic, SlowSendersAreCutOffWhileOthersAreServed) {
    // Eight connections of each kind, against 4 server threads: if a slow client held a thread,
    // the probes below would soon find none free.
    constexpr int SLOW = 24;
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < SLOW; ++i) {
        slow.push_back(std::make_unique<RawClient>(server_->port()));
        if (i % 3 == 0) {
            slow.back()->Send("GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ");  // a head that never ends
        } else if (i % 3 == 1) {
            slow.back()->Send(
                "POST /php/save_info.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                "Content-Length: 1000\r\n\r\nuid=1");  // a body that never ends
        } else {
            slow.back()->Send("GET /php/update_hints.php?uid=2& HTTP/1.1\r\nHost: x\r\n\r\n");
            // Waiting for the answer makes sure that the silence begins after a finished request.
            EXPECT_EQ(slow.back()->Read().status, 200);  // then silence on a kept-alive connection
        }
    }
    const auto start = std::chrono::steady_clock::now();
    // They trickle on, a byte at a time, while a probe asks every 100 ms.
    int probes = 0;
    // 2.5 seconds outlast the deadlines of one second, so the closes checked at the end should be
    // due already.
    while (std::chrono::steady_clock::now() - start < 2500ms) {
        // Steps of 3 reach just the unfinished heads; each byte lengthens the X-Slow value and
        // never ends its line.
        for (int i = 0; i < SLOW; i += 3)
            slow[static_cast<std::size_t>(i)]->Send("a");
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(Get("/php/get_leaders.php?cnt=1&"), R"({"leaderBoardContents":[]})");
        // Half the deadline: a probe that had to wait for a slow client to time out would take
        // longer.
        EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
        ++probes;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_GT(probes, 10);
    for (int i = 0; i < SLOW; ++i)
        EXPECT_TRUE(slow[static_cast<std::size_t>(i)]->ClosedWithin(1s)) << "slow connection " << i;
}

// The head's deadline runs from its first byte, however long the connection may stay idle before:
// a head trickling in is cut off then, not when an idle connection would be.
TEST_F(HostileTraffic, AHeadHasItsOwnDeadlineFromItsFirstByte) {
    // Only the idle time-out grows; the head keeps its one second. Were both equal, the test could
    // not tell which of them closed the connection.
    server_.reset();
    Start({"--idle-timeout", "30"});
    // ClosedWithin doubles as the pause between bytes, so ten rounds last about 2.5 seconds at
    // most and end early once the connection closes.
    const auto trickle = [](RawClient& client) {
        for (int i = 0; i < 10 && !client.ClosedWithin(250ms); ++i)
            client.Send("a");
    };
    RawClient fresh(server_->port());
    fresh.Send("GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    const auto start = std::chrono::steady_clock::now();
    trickle(fresh);
    EXPECT_TRUE(fresh.ClosedWithin(500ms));
    // A deadline that started again with each byte would outlast the whole trickle and miss this
    // bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);

    // The same on a kept-alive connection, for its second request.
    RawClient kept(server_->port());
    kept.Send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(kept.Read().status, 200);
    std::this_thread::sleep_for(1500ms);  // longer than a head may take, shorter than the idle time-out
    kept.Send("GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    trickle(kept);
    EXPECT_TRUE(kept.ClosedWithin(500ms));
}

TEST_F(HostileTraffic, AtTheCapTheLongestIdleConnectionsGoFirst) {
    server_.reset();
    // With both time-outs at 60 seconds, a connection that closes during the test was closed by
    // the cap.
    Start({"--max-connections", "16", "--idle-timeout", "60", "--header-timeout", "60"});
    std::vector<std::unique_ptr<RawClient>> old;
    // Each request is answered before the next connection opens, so the index is also the order of
    // idleness: old[0] has been idle the longest.
    for (int i = 0; i < 16; ++i) {
        old.push_back(std::make_unique<RawClient>(server_->port()));
        old.back()->Send("GET /php/update_hints.php?uid=1& HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_EQ(old.back()->Read().status, 200);
    }
    // Eight newcomers take the places of the eight that have been idle the longest.
    std::vector<std::unique_ptr<RawClient>> newcomers;
    for (int i = 0; i < 8; ++i) {
        newcomers.push_back(std::make_unique<RawClient>(server_->port()));
        newcomers.back()->Send("GET /php/update_hints.php?uid=1& HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(newcomers.back()->Read().status, 200) << i;
    }
    for (int i = 0; i < 16; ++i) {
        auto& client = *old[static_cast<std::size_t>(i)];
        if (i < 8) {
            EXPECT_TRUE(client.ClosedWithin(2s)) << i;
        } else {
            // The later eight must still answer, which shows that no more connections were closed
            // than there were newcomers.
            client.Send("GET /php/update_hints.php?uid=1& HTTP/1.1\r\nHost: x\r\n\r\n");
            EXPECT_EQ(client.Read().status, 200) << i;
        }
    }
    // Slow senders at the cap make room too.
    std::vector<std::unique_ptr<RawClient>> slow;
    // 20 unfinished heads exceed the 16 places, so closing idle connections is not enough: heads
    // must give way as well, and once more for the request below.
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawClient>(server_->port()));
        slow.back()->Send("GET / HTTP/1.1\r\n");
    }
    EXPECT_EQ(Get("/php/update_hints.php?uid=1&"), "3");
}

// With hardly any descriptors to spare, accept fails: the server says so and goes on.
TEST_F(HostileTraffic, AFailedAcceptIsLoggedAndRetried) {
    server_.reset();
    // prlimit caps the server at 40 descriptors. The 40 clients alone would use them all, and the
    // server needs some for itself.
    Start({}, {"/usr/bin/prlimit", "--nofile=40:40", "--"});
    std::vector<std::unique_ptr<RawClient>> crowd;
    // Connecting works even when the server cannot accept: the kernel completes the handshake and
    // queues the connection.
    for (int i = 0; i < 40; ++i)
        crowd.push_back(std::make_unique<RawClient>(server_->port()));
    for (auto& client : crowd)
        client->Send("GET /php/update_hints.php?uid=1& HTTP/1.1\r\nHost: x\r\n\r\n");
    std::this_thread::sleep_for(300ms);
    // Closing the crowd lets the server free its descriptors; the next request is answered only if
    // accepting was tried again.
    crowd.clear();
    EXPECT_EQ(Get("/php/update_hints.php?uid=1&"), "3");
    EXPECT_THAT(server_->Log(), HasSubstr("accepting a connection failed, trying again: Too many open files"));
    EXPECT_EQ(server_->Stop(), 0);
}

TEST_F(HostileTraffic, StopEndsWithinSecondsButLetsTheAnswerInFlightFinish) {
    // 32 MiB, 33554432 bytes, is meant to exceed what the socket buffers hold, so the answer
    // cannot finish before the client reads.
    const std::string large(32 << 20, 'x');
    std::ofstream(folder_.path() / "site" / "large.bin") << large;
    server_.reset();
    Start({"--header-timeout", "60", "--idle-timeout", "60"});
    std::vector<std::unique_ptr<RawClient>> slow;
    // These heads stay unfinished for up to 60 seconds, so a stop that waited for them would miss
    // the limit of 5 seconds.
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<RawClient>(server_->port()));
        slow.back()->Send("GET / HTTP/1.1\r\nHost: x\r\n");
    }
    // The client asks for a large file and does not read it yet: the answer is in flight.
    RawClient download(server_->port());
    download.Send("GET /large.bin HTTP/1.1\r\nHost: x\r\n\r\n");
    std::this_thread::sleep_for(200ms);
    const auto start = std::chrono::steady_clock::now();
    // Stop runs on its own thread because the download has to be read meanwhile; waiting for it
    // first could block on an answer that nobody takes.
    std::thread stop([&] { EXPECT_EQ(server_->Stop(), 0); });
    const auto answer = download.Read(10s);
    stop.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.size(), large.size());
    for (auto& client : slow)
        EXPECT_TRUE(client->ClosedWithin(100ms));
}

}  // namespace
}  // namespace DravikServerTest
