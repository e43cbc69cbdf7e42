// The hint and cancel counters over HTTP: never below 0, exact under concurrent requests.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/server_fixture.h"

namespace DravikServerTest {
namespace {

std::string CounterTarget(const char* endpoint, const std::string& uid, const std::string& change) {
    std::string target = std::string("/php/") + endpoint + ".php?uid=" + uid;
    if (!change.empty()) target += "&u_val=" + change;
    return target + "&";
}

TEST_P(ServerTest, CountersStartAtThreeAndNeverGoBelowZero) {
    // Each step: which counter, the change sent ("" sends none), the answer.
    const struct {
        const char* endpoint;
        const char* change;
        const char* answer;
    } steps[] = {
        {"update_hints", "", "3"},     {"update_hints", "0", "3"},   {"update_hints", "1", "4"},
        {"update_hints", "-1", "3"},   {"update_hints", "-1", "2"},  {"update_hints", "-1", "1"},
        {"update_hints", "-1", "0"},   {"update_hints", "-1", "-1"}, {"update_hints", "", "0"},
        {"update_reverts", "", "3"},  // the other counter is its own
        {"update_reverts", "-1", "2"}, {"update_hints", "1", "1"},   {"update_reverts", "", "2"},
    };
    for (const auto& step : steps)
        EXPECT_EQ(Get(CounterTarget(step.endpoint, "21", step.change)), step.answer)
            << step.endpoint << " " << step.change;
    // A new player who first spends a hint starts from three as well.
    EXPECT_EQ(Get(CounterTarget("update_reverts", "22", "-1")), "2");
}

// The client reads any status but 200 as a server that is down: every refusal is a 200 with -1.
TEST_P(ServerTest, MalformedCounterRequestsAnswerMinusOneAndChangeNothing) {
    ASSERT_EQ(Get(CounterTarget("update_hints", "30", "1")), "4");
    ASSERT_EQ(Get(CounterTarget("update_hints", "5", "")), "3");
    for (const char* change :
         {"2", "-2", "100", "abc", "", "1.0", "+1", "0x1", "1%3B%20DROP%20TABLE%20players"}) {
        std::string target = "/php/update_hints.php?uid=30&u_val=" + std::string(change) + "&";
        EXPECT_EQ(Get(target), "-1") << target;
    }
    for (const char* uid : {"", "x", "-30", "30%27%20OR%20%271%27%3D%271", "99999999999999999999"})
        EXPECT_EQ(Get(CounterTarget("update_reverts", uid, "1")), "-1") << uid;
    // Neither a repeated parameter, even with equal copies, nor a value with an unencoded "=" is read
    // as one of its parts: none of these may change player 5 (or 30).
    for (const char* query : {"uid=30&u_val=1&u_val=-1&", "uid=30&u_val=1&u_val=1&", "uid=30&uid=30&u_val=1&",
                              "uid=5=5&u_val=1&", "uid=5%20OR%201=1&u_val=1&", "uid=30&u_val=1=1&",
                              "uid=30&u_val=1&x=%zz&"})
        EXPECT_EQ(Get(std::string("/php/update_hints.php?") + query), "-1") << query;
    EXPECT_EQ(Get(CounterTarget("update_hints", "30", "")), "4");
    EXPECT_EQ(Get(CounterTarget("update_hints", "5", "")), "3");
}

// HEAD asks for what GET would answer without its body: on a counter that answer would be a change.
TEST_P(ServerTest, HeadChangesNoCounter) {
    auto client = server().Client();
    const auto head = client.Head("/php/update_hints.php?uid=40&u_val=1&");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 405);
    EXPECT_EQ(head->get_header_value("Allow"), "GET");
    EXPECT_EQ(Get(CounterTarget("update_hints", "40", "")), "3");
}

// Many connections at once: every accepted change counts exactly once, and of many spends of the
// last three cancels exactly three succeed.
TEST_P(ServerTest, ConcurrentCounterChangesAreExact) {
    constexpr int THREADS = 16;
    constexpr int REQUESTS = 40;
    std::atomic<int> failures = 0;
    std::atomic<int> spent = 0;
    std::vector<std::thread> clients;
    for (int t = 0; t < THREADS; ++t) {
        clients.emplace_back([&, t] {
            auto client = server().Client();
            for (int i = 0; i < REQUESTS; ++i) {
                // Half the threads add to player 1's hints, half alternate +1 and -1 on player 2's.
                const bool adder = t % 2 == 0;
                const std::string change = adder || i % 2 == 0 ? "1" : "-1";
                const auto answer =
                    client.Get(CounterTarget("update_hints", adder ? "1" : "2", change).c_str());
                if (!answer || answer->status != 200 || answer->body == "-1") ++failures;
            }
            const auto spend = client.Get(CounterTarget("update_reverts", "3", "-1").c_str());
            if (!spend || spend->status != 200) ++failures;
            if (spend && spend->body != "-1") ++spent;
        });
    }
    for (auto& client : clients)
        client.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Get(CounterTarget("update_hints", "1", "")), std::to_string(3 + THREADS / 2 * REQUESTS));
    EXPECT_EQ(Get(CounterTarget("update_hints", "2", "")), "3");
    EXPECT_EQ(spent, 3);
    EXPECT_EQ(Get(CounterTarget("update_reverts", "3", "")), "0");
}

}  // namespace
}  // namespace DravikServerTest
