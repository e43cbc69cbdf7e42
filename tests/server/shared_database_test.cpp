// Several server processes on one PostgreSQL database: the deployment that grows past one machine.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/server_fixture.h"

namespace DravikServerTest {
namespace {

// Sixteen client threads, eight per server, raise player 1's counter and race to spend player 2's,
// so an update lost between the two processes would show in the final numbers.
TEST_P(ServerTest, CountersStayExactAcrossServersSharingTheDatabase) {
    const auto second = StartAnotherServer();
    ASSERT_EQ(second->startError(), "");
    constexpr int THREADS_PER_SERVER = 8;
    constexpr int REQUESTS = 50;
    std::atomic<int> failures = 0;
    std::atomic<int> spent = 0;
    std::vector<std::thread> clients;
    for (const ServerProcess* process : {&server(), second.get()}) {
        for (int t = 0; t < THREADS_PER_SERVER; ++t) {
            // The process pointer is captured by value because the loop moves on while the threads
            // run. The counters taken by reference outlive the threads, which are joined before
            // the test ends.
            clients.emplace_back([&, process] {
                auto client = process->Client();
                for (int i = 0; i < REQUESTS; ++i) {
                    const auto answer = client.Get("/php/update_hints.php?uid=1&u_val=1&");
                    if (!answer || answer->status != 200 || answer->body == "-1") ++failures;
                }
                // Of all the spends of player 2's three cancels, exactly three succeed.
                const auto spend = client.Get("/php/update_reverts.php?uid=2&u_val=-1&");
                // A refused spend still comes with status 200 and says -1 in its body, so thirteen
                // of the sixteen spends are refused without counting as failures.
                if (!spend || spend->status != 200) ++failures;
                if (spend && spend->body != "-1") ++spent;
            });
        }
    }
    for (auto& client : clients)
        client.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(spent, 3);
    // Player 1 starts at 3, and 2 * 8 * 50 = 800 increments bring the counter to 803.
    const int expected = 3 + 2 * THREADS_PER_SERVER * REQUESTS;
    EXPECT_EQ(Get("/php/update_hints.php?uid=1&"), std::to_string(expected));
    EXPECT_EQ(second->Client().Get("/php/update_hints.php?uid=1&")->body, std::to_string(expected));
    EXPECT_EQ(Get("/php/update_reverts.php?uid=2&"), "0");
    EXPECT_EQ(second->Stop(), 0);
}

}  // namespace
}  // namespace DravikServerTest
