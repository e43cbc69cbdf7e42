#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/object/task.h"
#include "engine/object/world.h"
#include "engine/platform/net/http.h"
#include "support/network/test_http_server.h"
#include "support/test_support.h"

namespace DravikTest {

// A world whose frames poll the real HTTP client, a local server and a quiet log: requests go out
// over the loopback and complete on the frames that Await runs.
class NetworkTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    NetworkTest();
    ~NetworkTest() override;

    // Runs frames until the task completes and returns its value (rethrowing its error). A task that is
    // still running after a few seconds of wall time fails the test.
    template <class T>
    decltype(auto) Await(const Engine::Task<T>& task) {
        RunUntil([&] { return task.IsCompleted(); });
        if (!task.IsCompleted()) throw std::runtime_error("the task did not complete");
        return task.Result();
    }
    // Runs frames until `done` holds or a few seconds of wall time passed.
    template <class Done>
    void RunUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world.Frame(FRAME);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Runs frames for `seconds` of game time.
    void Seconds(float seconds);

    Engine::World world;
    TestHttpServer server;
    LogCapture log;
};

}  // namespace DravikTest
