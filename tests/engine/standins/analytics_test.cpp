/*
 * Sends events through the file-backed analytics and checks the exact lines appended to
 * analytics.jsonl, then checks that a folder that cannot be used only causes log messages.
 */
#include <gtest/gtest.h>

#include "engine/standins/analytics/file_analytics.h"
#include "support/fake_device.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

TEST(FileAnalytics, AppendsOneJsonLinePerEvent) {
    DravikTest::TempDir dir;
    DravikTest::ScopedFakeDevice device;
    // The fake clock starts at midnight, so the expected time is 18:05:00.042. Both events share
    // it because the clock does not move by itself.
    device->now += std::chrono::hours(18) + std::chrono::minutes(5) + std::chrono::milliseconds(42);
    Engine::FileAnalytics analytics{Engine::DataFolder(dir.Path())};

    analytics.SendEvent("game_opened_android");
    analytics.SendEvent("hint_click_web", {{"isEmpty", true}, {"difficulty", std::string("master")}});
    EXPECT_EQ(
        DravikTest::ReadFile(dir / "analytics.jsonl"),
        R"({"time":"2026-12-23T18:05:00.042Z","name":"game_opened_android","params":{}})"
        "\n"
        R"({"time":"2026-12-23T18:05:00.042Z","name":"hint_click_web","params":{"isEmpty":true,"difficulty":"master"}})"
        "\n");
}

TEST(FileAnalytics, AFailingSinkDoesNotStopTheGame) {
    DravikTest::TempDir dir;
    // A regular file stands where the data folder should be, so nothing can be created below it.
    DravikTest::WriteFile(dir / "file", "not a folder");
    Engine::FileAnalytics analytics{Engine::DataFolder(dir / "file")};
    DravikTest::LogCapture log;
    analytics.SendEvent("game_opened_web");
    analytics.SendEvent("show_shop_web", {});
    EXPECT_TRUE(log.Contains("Could not"));
    EXPECT_EQ(DravikTest::ReadFile(dir / "file"), "not a folder");
}
