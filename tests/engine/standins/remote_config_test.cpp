/*
 * These tests check a configuration service that takes its values from a JSON file. The fixture
 * turns its two events into strings, so one comparison covers their number, order and arguments. A
 * test writes the file, calls FetchNow and reads values through typed getters, which return the
 * caller's default when a key is missing or has another type. A failed fetch leaves the earlier
 * values in place. The last test checks how settings and data folder give the file's path.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/standins/remote_config/file_remote_config.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

using Engine::FileRemoteConfig;

namespace {

// A file service with a record of the events it raised.
class RemoteConfigTest : public ::testing::Test {
protected:
    // `dir` must stay declared before `config`, because members are built in declaration order and
    // this path comes from it.
    RemoteConfigTest() : config(dir / "remote_config.json") {
        config.OnUpdated.AddListener([this] { events.push_back("updated"); });
        // The flags print as 0 or 1, so "completed 1 0 200" means the file was read, nothing
        // changed, code 200.
        config.OnFetchCompleted.AddListener([this](bool fromServer, bool changed, int code) {
            events.push_back("completed " + std::to_string(fromServer) + " " + std::to_string(changed) + " " +
                             std::to_string(code));
        });
    }
    void Write(const std::string& text) { DravikTest::WriteFile(dir / "remote_config.json", text); }

    DravikTest::TempDir dir;
    DravikTest::LogCapture log;
    FileRemoteConfig config;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(RemoteConfigTest, AMissingFileAnswers404) {
    // A missing file raises only the completed event, with both flags false, and the getter then
    // gives the default of 180.
    config.FetchNow();
    EXPECT_EQ(events, std::vector<std::string>{"completed 0 0 404"});
    EXPECT_EQ(config.GetInt("AdsDelay", 180), 180);
}

TEST_F(RemoteConfigTest, AReadFileUpdatesOnlyWhenItsValuesChanged) {
    Write(R"({"AdsDelay": 240})");
    config.FetchNow();
    config.FetchNow();
    Write(R"({"AdsDelay": 60})");
    config.FetchNow();
    // The second fetch reads the same text, so it completes without "updated". When values do
    // change, "updated" comes before "completed".
    EXPECT_EQ(events, (std::vector<std::string>{"updated", "completed 1 1 200", "completed 1 0 200",
                                                "updated", "completed 1 1 200"}));
    EXPECT_EQ(config.GetInt("AdsDelay", 180), 60);
}

TEST_F(RemoteConfigTest, AnUnusableFileKeepsTheValuesFetchedBefore) {
    Write(R"({"AdsDelay": 240})");
    config.FetchNow();
    // Only the events of the failing fetches are to be compared below.
    events.clear();
    // Hostile nesting is refused before a document is built: comparing or copying one recurses per level.
    const std::string deep =
        "{\"AdsDelay\": 60, \"x\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    // The object and its 64 arrays make 65 levels, one more than is accepted.
    const std::string nested = "{\"a\":" + std::string(64, '[') + std::string(64, ']') + "}";
    for (const std::string& text : {std::string("{\"AdsDelay\": "), std::string("[1, 2]"), deep, nested}) {
        Write(text);
        config.FetchNow();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"completed 0 0 422", "completed 0 0 422", "completed 0 0 422",
                                                "completed 0 0 422"}));
    // 240 is from the first fetch: neither the default of 180 nor the 60 inside the refused deep
    // text.
    EXPECT_EQ(config.GetInt("AdsDelay", 180), 240);
    EXPECT_EQ(log.Count("is not a JSON object"), 4);

    // One object and 63 arrays make exactly 64 levels, the deepest that is accepted.
    Write("{\"a\":" + std::string(63, '[') + std::string(63, ']') + ", \"AdsDelay\": 30}");
    config.FetchNow();
    EXPECT_EQ(config.GetInt("AdsDelay", 180), 30) << "64 levels are read";
}

TEST_F(RemoteConfigTest, TypedReadsTakeOnlyTheirType) {
    Write(R"({"b": true, "i": 7, "f": 0.9, "s": "rewarded", "huge": 4000000000, "n": null})");
    config.FetchNow();
    EXPECT_TRUE(config.GetBool("b", false));
    EXPECT_EQ(config.GetInt("i", 0), 7);
    EXPECT_FLOAT_EQ(config.GetFloat("f", 0), 0.9f);
    EXPECT_FLOAT_EQ(config.GetFloat("i", 0), 7.0f) << "an integer is a number";
    EXPECT_EQ(config.GetString("s", ""), "rewarded");

    EXPECT_FALSE(config.GetBool("i", false));
    // A fraction is not cut to 0; the default comes back instead.
    EXPECT_EQ(config.GetInt("f", 3), 3);
    // 4000000000 is above 2147483647, the largest 32-bit int, so the default is returned rather
    // than a wrapped number.
    EXPECT_EQ(config.GetInt("huge", 3), 3);
    EXPECT_EQ(config.GetString("i", "skippable"), "skippable");
    EXPECT_FLOAT_EQ(config.GetFloat("s", 0.5f), 0.5f);
    // The default is true here so that a null read as false would show up.
    EXPECT_TRUE(config.GetBool("n", true));
    EXPECT_EQ(config.GetInt("missing", -1), -1);
}

TEST(FileRemoteConfigPath, RelativePathsAreInsideTheDataFolder) {
    // This source has no value for any key, so the first check sees the default file name.
    Engine::Settings settings([](const std::string&) { return std::nullopt; });
    const Engine::DataFolder folder("/data/dravik");
    EXPECT_EQ(FileRemoteConfig::FileFromSettings(settings, folder), "/data/dravik/remote_config.json");
    settings.SetOverride(Engine::SettingKeys::RemoteConfigFile, "tuning/rc.json");
    EXPECT_EQ(FileRemoteConfig::FileFromSettings(settings, folder), "/data/dravik/tuning/rc.json");
    // An absolute path is used as it is, without the data folder in front.
    settings.SetOverride(Engine::SettingKeys::RemoteConfigFile, "/etc/dravik/rc.json");
    EXPECT_EQ(FileRemoteConfig::FileFromSettings(settings, folder), "/etc/dravik/rc.json");
}
