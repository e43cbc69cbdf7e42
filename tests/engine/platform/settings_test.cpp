/*
 * Checks where a setting's value comes from, how its text is read as a type, and how settings
 * place and update the data folder. `WithEnvironment` swaps the process environment for a fixed
 * map, so variables set on the machine cannot change a result. Values come from files, then the
 * environment, then overrides, each beating the one before. Files are written to a temporary
 * folder, and the log capture shows what was refused. The data and assets folders are
 * process-wide, so the tests that set them clear them again at the end.
 */
#include "engine/platform/settings/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "engine/platform/storage/assets.h"
#include "engine/platform/storage/data_folder.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

using DravikTest::TempDir;
using Engine::Settings;

namespace {

// Settings that see only the given environment.
Settings WithEnvironment(std::map<std::string, std::string> environment) {
    // The lookup owns its copy of the map, so it stays valid after this function returns. A name
    // that is not in the map gives no value, which differs from one set to an empty text.
    return Settings(
        [environment = std::move(environment)](const std::string& name) -> std::optional<std::string> {
            const auto it = environment.find(name);
            return it == environment.end() ? std::nullopt : std::optional(it->second);
        });
}

}  // namespace

TEST(Settings, EnvironmentNamesSplitTheKeysWords) {
    // A capital letter starts a new word, and a key without one, such as "port", simply goes to
    // upper case behind the prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"dataDir", "DRAVIK_DATA_DIR"},
        {"remoteConfigFile", "DRAVIK_REMOTE_CONFIG_FILE"},
        {"baseAppUrl", "DRAVIK_BASE_APP_URL"},
        {"port", "DRAVIK_PORT"},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(Settings::EnvironmentName(key), name);
}

TEST(Settings, OverridesBeatTheEnvironmentWhichBeatsTheFiles) {
    TempDir dir;
    DravikTest::WriteFile(dir / "beside.json",
                          R"({"a": "beside", "b": "beside", "c": "beside", "d": "beside"})");
    DravikTest::WriteFile(dir / "data.json", R"({"b": "data", "c": "data", "d": "data"})");
    // Each key from "a" to "d" is set in one layer more than the one before, so each read below
    // shows the top layer that has it.
    Settings settings = WithEnvironment({{"DRAVIK_C", "env"}, {"DRAVIK_D", "env"}});
    // The order of loading matters: where two files hold the same key, the one loaded later wins.
    ASSERT_TRUE(settings.LoadFile(dir / "beside.json"));
    ASSERT_TRUE(settings.LoadFile(dir / "data.json"));
    settings.SetOverride("d", "flag");

    EXPECT_EQ(settings.Get("a"), "beside");
    EXPECT_EQ(settings.Get("b"), "data");
    EXPECT_EQ(settings.Get("c"), "env");
    EXPECT_EQ(settings.Get("d"), "flag");
    EXPECT_EQ(settings.Get("e"), std::nullopt);
    EXPECT_EQ(settings.GetString("e", "default"), "default");
}

TEST(Settings, TypedReadsFallBackOnTextOfAnotherType) {
    TempDir dir;
    DravikTest::WriteFile(dir / "settings.json",
                          R"({"count": 12, "ratio": 0.25, "on": true, "word": "abc", "flag": "no",
                              "big": 3000000000, "list": [1], "none": null})");
    DravikTest::LogCapture log;
    Settings settings = WithEnvironment({});
    ASSERT_TRUE(settings.LoadFile(dir / "settings.json"));

    EXPECT_EQ(settings.GetInt("count", 1), 12);
    EXPECT_FLOAT_EQ(settings.GetFloat("ratio", 1), 0.25f);
    EXPECT_TRUE(settings.GetBool("on", false));
    EXPECT_FALSE(settings.GetBool("flag", true));
    EXPECT_EQ(settings.GetString("count", ""), "12");
    EXPECT_TRUE(log.Contains("list")) << "a list has no text form and is ignored";
    // Drops the warning about the list, so that the count below covers the typed reads alone.
    log.Clear();

    EXPECT_EQ(settings.GetInt("word", 7), 7);
    // 3000000000 is above 2147483647, the largest 32-bit int, so it falls back instead of wrapping
    // round.
    EXPECT_EQ(settings.GetInt("big", 7), 7);
    EXPECT_EQ(settings.GetInt("ratio", 7), 7);
    // The fallback is true so that it can be told from a word that was read as false.
    EXPECT_TRUE(settings.GetBool("word", true));
    EXPECT_FLOAT_EQ(settings.GetFloat("word", 0.5f), 0.5f);
    EXPECT_EQ(settings.GetInt("none", 3), 3);
    // There are six reads but five warnings: "none" is null in the file and counts as not set,
    // which is no error.
    EXPECT_EQ(log.Count("using the default"), 5);
}

TEST(Settings, SecretsNeverReachTheLog) {
    DravikTest::LogCapture log;
    Settings settings =
        WithEnvironment({{"DRAVIK_HASH_SALT", "pepper-123"}, {"DRAVIK_ADS_SDK_KEY", "k-987"}});
    EXPECT_EQ(settings.GetString(Engine::SettingKeys::HashSalt, ""), "pepper-123");
    // Reading a secret as a number forces the fallback warning, the place where its text could
    // slip into the log.
    EXPECT_EQ(settings.GetInt(Engine::SettingKeys::HashSalt, 0), 0);
    EXPECT_EQ(settings.GetInt(Engine::SettingKeys::AdsSdkKey, 0), 0);
    // This must stop the test, because without any lines the loop below would prove nothing.
    ASSERT_EQ(log.Count("using the default"), 2);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("pepper"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("k-987"), std::string::npos) << line.text;
    }
}

TEST(Settings, BadFilesAreIgnored) {
    TempDir dir;
    DravikTest::WriteFile(dir / "broken.json", "{\"a\": ");
    // Valid JSON, but with a list at the top, so it has no keys to read.
    DravikTest::WriteFile(dir / "list.json", "[1, 2]");
    DravikTest::LogCapture log;
    Settings settings = WithEnvironment({});
    EXPECT_FALSE(settings.LoadFile(dir / "missing.json"));
    EXPECT_TRUE(log.Lines().empty()) << "a missing file is normal";
    EXPECT_FALSE(settings.LoadFile(dir / "broken.json"));
    EXPECT_FALSE(settings.LoadFile(dir / "list.json"));
    EXPECT_EQ(log.Count("is not a JSON object"), 2);

    // A parser that calls itself for every bracket could run out of stack at 100000 levels, so
    // such a file has to be refused and not crash the program.
    DravikTest::WriteFile(dir / "deep.json", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_FALSE(settings.LoadFile(dir / "deep.json"));
    // Opening a FIFO for reading normally blocks until someone writes to it, so a loader that did
    // so would hang here.
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0644), 0);
    EXPECT_FALSE(settings.LoadFile(dir / "pipe.json")) << "a FIFO is not waited for";
    EXPECT_TRUE(log.Contains("not a regular file"));
}

TEST(Settings, BuildSettingsPlaceTheDataAndAssetsFolders) {
    TempDir dir;
    const auto dataDir = dir / "player data";
    DravikTest::WriteFile(dir / "bin/settings.json", R"({"dataDir": ")" + dataDir.string() +
                                                         R"(", "assetsDir": "/opt/assets", "x": "bin"})");
    // The data folder's file is found through the `dataDir` of the first one. Its "x" replaces the
    // earlier value, but its own `dataDir` must not, or the folder in use and the setting would
    // disagree.
    DravikTest::WriteFile(dataDir / "settings.json", R"({"dataDir": "/elsewhere", "x": "data"})");
    Settings settings = WithEnvironment({});
    Engine::LoadBuildSettings(settings, dir / "bin");

    EXPECT_EQ(Engine::DataFolder::Current().Root(), dataDir);
    EXPECT_EQ(Engine::DataDirFromSettings(settings), dataDir) << "the data folder's own file cannot move it";
    EXPECT_EQ(settings.Get("x"), "data");
    EXPECT_EQ(Engine::Assets::Dir(), "/opt/assets");

    // Later tests in this process would otherwise go on using a folder that is deleted with `dir`.
    Engine::DataFolder::SetCurrentRoot({});
    Engine::Assets::SetDir({});
}

TEST(Settings, TheDataDirFlagWinsOverTheEnvironment) {
    Settings settings = WithEnvironment({{"DRAVIK_DATA_DIR", "/from/env"}});
    EXPECT_EQ(Engine::DataDirFromSettings(settings), "/from/env");
    settings.SetOverride(Engine::SettingKeys::DataDir, "/from/flag");
    EXPECT_EQ(Engine::DataDirFromSettings(settings), "/from/flag");
    EXPECT_EQ(Engine::DataDirFromSettings(WithEnvironment({})), Engine::DataFolder::DefaultRoot());
}

TEST(Settings, WhatTheAppRemembersJoinsTheDataFoldersFileAndReadsBack) {
    TempDir dir;
    // `StoreInDataFolderSettings` takes no path and works on the current data folder, so that has
    // to be set first.
    Engine::DataFolder::SetCurrentRoot(dir.Path());
    const auto file = dir / "settings.json";
    // `windowX` is there to be replaced, and `siteUrl` to show that keys not being stored survive
    // the rewrite.
    DravikTest::WriteFile(file, R"({"siteUrl": "https://mine.example", "windowX": 5})");
    ASSERT_TRUE(Engine::StoreInDataFolderSettings({{"windowX", 120}, {"windowFullScreen", true}, {"note", "a"}}));
    Settings settings = WithEnvironment({});
    ASSERT_TRUE(settings.LoadFile(file));
    EXPECT_EQ(settings.Get("siteUrl"), "https://mine.example") << "the player's own keys stay";
    EXPECT_EQ(settings.GetInt("windowX", 0), 120);
    EXPECT_TRUE(settings.GetBool("windowFullScreen", false));
    EXPECT_EQ(settings.Get("note"), "a");

    std::filesystem::remove(file);
    EXPECT_TRUE(Engine::StoreInDataFolderSettings({{"windowY", 7}})) << "a missing file is made";
    EXPECT_TRUE(settings.LoadFile(file));

    DravikTest::LogCapture log;
    // The text breaks off in the middle, so its keys cannot be merged. Storing must fail and leave
    // the file alone, as writing a new one would lose what the player had typed.
    DravikTest::WriteFile(file, "{\"siteUrl\": ");
    EXPECT_FALSE(Engine::StoreInDataFolderSettings({{"windowY", 8}}));
    EXPECT_EQ(DravikTest::ReadFile(file), "{\"siteUrl\": ") << "a broken file is the player's to mend";
    EXPECT_TRUE(log.Contains("left as it is"));
    Engine::DataFolder::SetCurrentRoot({});
}
