/*
 * Checks what a load makes of the files in a test's data folder and what a save leaves there:
 * first and later runs, the choice of language, missing, damaged and locked files, failed saves
 * and the exact JSON text. Many tests write files by hand or through WriteExperiencedPlayer, load
 * a new GData over them and compare its fields, the log and the files. The device's language, the
 * VK flag and the files have to be in place before the load, since that is when they are looked
 * at. The rating is kept with the statistics and the run count with the main data, so those two
 * numbers show which file was really read.
 */
#include <gtest/gtest.h>

#include "engine/base/file_time.h"
#include "gdata_fixture.h"
#include "model/data/gdata_fields.h"
#include "model/utils/text_format.h"

using DravikGame::GData;
using DravikGame::SaveStore;
using namespace DravikModel;
namespace Language = Engine::SystemLanguage;

namespace {

class GDataStore : public DravikTest::GDataTest {
protected:
    // Files of the folder whose names start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        // The names of files set aside end in a part the tests do not predict, so they are found
        // by how they start. The folder must exist, or the iterator throws.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Root())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(name);
        }
        return names;
    }

    // The stored files of a player with a rating, history and an unfinished game.
    void WriteExperiencedPlayer() const {
        auto data = NewData();
        data->Load();
        // The values differ from those of a new player, 1400 and no wins, so a test can tell a
        // file that was kept from one that was reset.
        data->PlayerRating = 1555;
        data->GetCurrentGameStats(DifficultyLevel::HARD)->GameWonCount = 4;
        auto game = std::make_shared<GameHistorySave>();
        game->Add(Coord(0, 3));
        game->PlayerOneName = "Alice";
        data->GameHistory()->Add(game);
        data->CurrGameSave = std::make_shared<GameSave>();
        data->CurrGameSave->isSaved = true;
        data->Save();
    }
};

}  // namespace

TEST_F(GDataStore, FirstRunOnAnEmptyFolder) {
    auto data = NewData();
    int loadedCalls = 0;
    data->Load([&] { ++loadedCalls; });

    EXPECT_TRUE(log.Contains("No save at this time!"));
    EXPECT_TRUE(data->IsDataLoaded);
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_EQ(data->RunCount, 0);
    ASSERT_TRUE(data->st.has_value());
    ASSERT_EQ(data->st->size(), 5u);
    // The level of an entry equals its place in the list for these four; of the fifth only the
    // presence is checked, by the size above.
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ((*data->st)[level].Level, static_cast<DifficultyLevel>(level));
        EXPECT_EQ((*data->st)[level].BestTime, 2147483648.0f);
    }
    EXPECT_EQ(data->PlayerRating, 1400);
    // The load itself writes these two, as the test calls no Save. The history and the unfinished
    // game are still null on a first run, and a null record gets no file.
    EXPECT_TRUE(Has("save.dat"));
    EXPECT_TRUE(Has("stats.dat"));
    EXPECT_FALSE(Has("history.dat"));
    EXPECT_FALSE(Has("currGame.dat"));
    EXPECT_TRUE(log.Contains("GS is null!!!"));
    EXPECT_TRUE(log.Contains("CGS is null!!!"));
    EXPECT_EQ(data->CurrGameSave, nullptr);
    EXPECT_TRUE(data->IsGameHistoryNull());

    // The callback belongs to the work of loading, so it does not run again for an object that is
    // already loaded.
    data->Load([&] { ++loadedCalls; });
    EXPECT_EQ(loadedCalls, 1) << "a second Load does nothing";
}

TEST_F(GDataStore, FirstRunLanguageFollowsTheDevice) {
    // Each pair is the device's language and the one expected; a language the game cannot tell
    // ends up as Russian here.
    const std::pair<int, int> cases[] = {{Language::English, Language::English},
                                         {Language::Ukrainian, Language::Ukrainian},
                                         {Language::Russian, Language::Russian},
                                         {Language::Unknown, Language::Russian}};
    for (const auto& [system, expected] : cases) {
        // Without this the second case would be a second run and would take the language stored by
        // the first.
        std::filesystem::remove_all(Root());
        device->systemLanguage = system;
        auto data = Loaded();
        EXPECT_EQ(data->langID, expected) << system;
        EXPECT_EQ(Language(), DravikGame::Utils::GetLanguageName(expected)) << system;
    }
}

TEST_F(GDataStore, SecondRunCountsTheRunAndKeepsTheStoredLanguage) {
    device->systemLanguage = Language::Ukrainian;
    auto first = Loaded();
    EXPECT_EQ(first->langID, Language::Ukrainian);
    // The device says Ukrainian at first and Russian later, and the file says English. With three
    // different values, English in the second run can only come from the file.
    first->langID = Language::English;
    first->Save();

    device->systemLanguage = Language::Russian;
    auto second = Loaded();
    EXPECT_EQ(second->RunCount, 1);
    EXPECT_EQ(second->langID, Language::English);
    EXPECT_EQ(Language(), "English");
    // Stores the count of 1, from which the next load goes on to 2.
    second->Save();
    EXPECT_EQ(Loaded()->RunCount, 2);
}

TEST_F(GDataStore, StoredLanguagesOutsideTheThreeBecomeEnglish) {
    // The number 12 is a language the game has no tables for and -1 is no language at all; both
    // fall back without the rest of the file being lost.
    const std::pair<int, const char*> cases[] = {
        {12, "English"}, {38, "Ukrainian"}, {30, "Russian"}, {-1, "English"}};
    for (const auto& [stored, expected] : cases) {
        Write("save.dat", R"({"langID":)" + std::to_string(stored) + R"(,"rc":3})");
        auto data = Loaded();
        EXPECT_EQ(Language(), expected) << stored;
        // The stored 3 and this run. A 0 would mean that the file was treated as missing.
        EXPECT_EQ(data->RunCount, 4);
    }
}

TEST_F(GDataStore, InsideVkTheStoredLanguageWinsOverTheDevice) {
    // Static, so it also holds for the second object below; the fixture's destructor resets it.
    GData::isVK = true;
    device->systemLanguage = Language::Russian;
    EXPECT_EQ(Loaded()->langID, Language::English) << "first run inside VK: the default, not the device";

    GData data(Engine::DataFolder(dir / "web"));
    DravikSaveDataSoc soc;
    // Only the main data are given. The language comes from this text although the device still
    // says Russian, the run count goes from 0 to 1, the history stays null and the statistics are
    // created with their five entries.
    soc.gdata = R"({"langID":38,"rc":0})";
    data.FillGDataFromSaveSoc(soc);
    EXPECT_EQ(data.langID, Language::Ukrainian);
    EXPECT_EQ(data.RunCount, 1);
    EXPECT_TRUE(data.IsDataLoaded);
    EXPECT_TRUE(data.IsGameHistoryNull());
    EXPECT_EQ(data.st->size(), 5u);
}

TEST_F(GDataStore, ARecordThatIsNullKeepsItsFile) {
    WriteExperiencedPlayer();
    const std::string history = Read("history.dat");
    // Made without Load, so the history and the statistics are null although their files exist. A
    // save must take null as "not known" and not as "empty", or it would wipe what the player has.
    auto data = NewData();
    data->Save();
    EXPECT_EQ(Read("history.dat"), history);
    EXPECT_TRUE(log.Contains("STATS is null!!!"));
}

TEST_F(GDataStore, EverythingSurvivesARestart) {
    WriteExperiencedPlayer();
    auto data = Loaded();
    EXPECT_EQ(data->PlayerRating, 1555);
    EXPECT_EQ(data->GetCurrentGameStats(DifficultyLevel::HARD)->GameWonCount, 4);
    ASSERT_FALSE(data->IsGameHistoryNull());
    ASSERT_EQ(data->GameHistory()->GameHistory.size(), 1u);
    EXPECT_EQ(data->GameHistory()->GetLastHistory()->PlayerOneName, "Alice");
    ASSERT_NE(data->CurrGameSave, nullptr);
    EXPECT_TRUE(data->CurrGameSave->isSaved);
}

TEST_F(GDataStore, MissingSecondaryFilesFallBack) {
    WriteExperiencedPlayer();
    std::filesystem::remove(File("stats.dat"));
    std::filesystem::remove(File("currGame.dat"));
    auto data = Loaded();
    // The rating is stored in stats.dat, so it is lost with that file even though the main data
    // are intact.
    EXPECT_EQ(data->PlayerRating, 1400);
    EXPECT_EQ(data->GetCurrentGameStats(DifficultyLevel::HARD)->GameWonCount, 0);
    EXPECT_EQ(data->CurrGameSave, nullptr);
    EXPECT_FALSE(data->IsGameHistoryNull());
    EXPECT_EQ(data->RunCount, 1);
}

// A first run writes fresh main data; the statistics, history and unfinished game already in the
// folder must survive that.
TEST_F(GDataStore, AMissingOrEmptyMainFileDoesNotCostTheOtherFiles) {
    // The main file is missing, empty or holds just a line break; each counts as a first run.
    for (const char* mainText : {static_cast<const char*>(nullptr), "", "\n"}) {
        std::filesystem::remove_all(Root());
        WriteExperiencedPlayer();
        // Both branches of a conditional expression need the same type. Write returns nothing and
        // remove returns a bool, hence the cast.
        mainText ? Write("save.dat", mainText) : static_cast<void>(std::filesystem::remove(File("save.dat")));
        const std::string history = Read("history.dat");

        auto data = Loaded();
        EXPECT_EQ(data->RunCount, 0);
        EXPECT_EQ(data->PlayerRating, 1555);
        EXPECT_EQ(data->GetCurrentGameStats(DifficultyLevel::HARD)->GameWonCount, 4);
        EXPECT_NE(data->CurrGameSave, nullptr);
        // Read from the disk and not from memory: the save made by the first run must not have
        // replaced the rating with 1400.
        EXPECT_EQ(DravikModel::FromJson<StatsContainer>(Read("stats.dat")).value->PlayerRating, 1555);
        EXPECT_EQ(Read("history.dat"), history);
        EXPECT_NE(Read("save.dat"), "") << "the fresh main data are written";
    }
}

// A file that does not parse is moved aside before anything can overwrite it, and then treated as
// missing; the player goes on with the other files.
TEST_F(GDataStore, CorruptFilesAreKeptAsideAndTreatedAsMissing) {
    struct Case {
        const char* file;
        const char* text;
        std::function<void(GData&)> check;
    };
    // The texts break in different ways: cut off in the middle, a wrong type for a field, no JSON
    // at all, valid JSON of the wrong shape, and control bytes.
    const Case cases[] = {
        {"save.dat", "{\"hc\": 5, ",
         [](GData& d) {
             // The text has a readable 5 before it breaks off, but nothing of a damaged file is
             // used, so the count is the default of 3. The run count of 0 shows that this went on
             // as a first run.
             EXPECT_EQ(d.HintCount, 3);
             EXPECT_EQ(d.RunCount, 0);
         }},
        {"save.dat", "{\"hc\": \"five\"}", [](GData& d) { EXPECT_EQ(d.HintCount, 3); }},
        {"stats.dat", "garbage", [](GData& d) { EXPECT_EQ(d.PlayerRating, 1400); }},
        {"stats.dat", "[]", [](GData& d) { EXPECT_EQ(d.st->size(), 5u); }},
        {"history.dat", "{\"gh\": 3}", [](GData& d) { EXPECT_TRUE(d.IsGameHistoryNull()); }},
        {"currGame.dat", "\x01\x02", [](GData& d) { EXPECT_EQ(d.CurrGameSave, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        std::filesystem::remove_all(Root());
        WriteExperiencedPlayer();
        Write(c.file, c.text);
        // Writing the player has logged messages too; the checks below are about this load and
        // save.
        log.Clear();

        auto data = Loaded();
        c.check(*data);
        // The call is made for its side effect: it creates the history if that is null. With the
        // next line, which does the same for the unfinished game, each of the files has a record
        // to write, so the check that the damaged text was replaced means something.
        data->GameHistory();
        data->CurrGameSave = data->CurrGameSave ? data->CurrGameSave : std::make_shared<GameSave>();
        data->Save();

        const auto aside = FilesStartingWith(std::string(c.file) + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Read(aside[0]), c.text);
        EXPECT_NE(Read(c.file), c.text);
        EXPECT_TRUE(log.Contains("kept as " + aside[0]));
    }
    // The log was cleared in each pass, so this looks at the last case only, the one with
    // currGame.dat.
    EXPECT_TRUE(log.Contains("json incorrect"));
}

TEST_F(GDataStore, MainDataThatDoNotParseKeepTheDefaultsAndSayWhy) {
    Write("save.dat", "not json");
    auto data = Loaded();
    EXPECT_TRUE(log.Contains("WARNING! GData json incorrect or empty!"));
    EXPECT_TRUE(data->IsDataLoaded);
    EXPECT_EQ(data->HintCount, 3);
}

TEST_F(GDataStore, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
    WriteExperiencedPlayer();
    Write("stats.dat", "garbage");
    DravikTest::RunWithFilePermissions(Root(), [&] {
        // Renaming a file changes its folder, so without write permission on the folder the
        // damaged file can be read but not moved.
        DravikTest::SetWritable(Root(), false);
        auto data = Loaded();
        // Now the save could replace the file, so only the memory of the failed move keeps it from
        // doing so.
        DravikTest::SetWritable(Root(), true);
        data->Save();
        EXPECT_EQ(Read("stats.dat"), "garbage");
        EXPECT_TRUE(log.Contains("could not be moved aside"));
        EXPECT_TRUE(log.Contains("Not saving stats.dat"));
        // The load counted a run on top of the stored 0, and the 1 on the disk shows that only
        // stats.dat was left out of the save.
        EXPECT_EQ(DravikModel::FromJson<GData>(Read("save.dat")).value->RunCount, 1)
            << "the other files are saved";
    });
}

TEST_F(GDataStore, AReadOnlyFolderKeepsTheFilesAndTheGameGoesOn) {
    WriteExperiencedPlayer();
    const std::string stats = Read("stats.dat");
    DravikTest::RunWithFilePermissions(Root(), [&] {
        DravikTest::SetWritable(Root(), false);
        auto data = Loaded();
        EXPECT_EQ(data->PlayerRating, 1555);
        data->SetGameResults(30.0f, GameResult::WIN);
        data->Save();
        // A save has to create new files in the folder, which is refused here, so the old text
        // stays whole instead of being half replaced.
        EXPECT_EQ(Read("stats.dat"), stats);
        EXPECT_EQ(data->LastSaveOutcome(), GData::SaveOutcome::Failed);
        EXPECT_TRUE(log.Contains("Could not save the player data"));
        EXPECT_NE(data->PlayerRating, 1555) << "the game goes on with the values in memory";
    });
}

// A save that does not reach the disk says so, keeps the data in memory and is made again by the next
// save, whatever that one's flags; the player is to be told once.
TEST_F(GDataStore, AFullDiskKeepsThePreviousFilesAndTheNextSaveTriesAgain) {
    WriteExperiencedPlayer();
    auto data = Loaded();
    // Stores the run counted by the load, so that the two changes below are all that the failing
    // save has to write.
    data->Save();
    const std::string stats = Read("stats.dat");
    data->HintCount = 0;
    data->GetCurrentGameStats(DifficultyLevel::EASY)->GameCount = 99;
    DravikTest::RunWithFullDisk(16, [&] { data->Save(true, true, false, false); });
    // The disk still has the default of 3 while memory has 0; the statistics flagged in the same
    // save are unchanged as well, so neither half got through.
    EXPECT_EQ(FromJson<GData>(Read("save.dat")).value->HintCount, 3);
    EXPECT_EQ(Read("stats.dat"), stats);
    EXPECT_EQ(data->LastSaveOutcome(), GData::SaveOutcome::Failed);
    EXPECT_TRUE(log.Contains("Could not save the player data"));
    EXPECT_TRUE(data->SaveFailureToTell());
    // Clears only the duty to tell the player; the data still wait to be written, as the next save
    // shows.
    data->SaveFailureTold();
    EXPECT_FALSE(data->SaveFailureToTell()) << "told once";

    // No flag names a part, and nothing has changed since the failure. The save writes both files
    // all the same, because what is in memory still differs from what reached the disk.
    data->Save(false, false, false, false);
    EXPECT_EQ(data->LastSaveOutcome(), GData::SaveOutcome::Saved);
    auto next = Loaded();
    EXPECT_EQ(next->HintCount, 0) << "the next save writes what the failed one could not";
    EXPECT_EQ(next->GetCurrentGameStats(DifficultyLevel::EASY)->GameCount, 99);
}

TEST_F(GDataStore, FillGDataCopiesTheStoredFieldsButNotThoseOfOneRun) {
    GData stored(Engine::DataFolder(dir / "x"));
    stored.HintCount = 1;
    stored.RevertCount = 0;
    stored.ShowPromo = false;
    stored.LastPts = -12;
    stored.RunCount = 4;
    stored.rr = 7;
    stored.GamePlayed = 9;
    stored.SetNeverSleep(Engine::SleepTimeout::NeverSleep);
    stored.RemoteSettings()->NeedUpdate = true;
    stored.RemoteSettings()->NewAdsDelay = 42;

    auto data = NewData();
    // The last two arguments can replace the stored hints and reverts: -1 keeps the stored 1,
    // while 5 takes the place of the stored 0.
    data->FillGData(stored, -1, 5);
    EXPECT_EQ(data->HintCount, 1);
    EXPECT_EQ(data->RevertCount, 5);
    // The promo flag and the last points belong to one run, so they keep the values of the new
    // object and not the false and -12 set above.
    EXPECT_TRUE(data->ShowPromo);
    EXPECT_EQ(data->LastPts, 0);
    // The stored 4 and the run that begins with this call.
    EXPECT_EQ(data->RunCount, 5);
    EXPECT_EQ(data->rr, 7);
    EXPECT_EQ(data->GamePlayed, 9);
    EXPECT_EQ(data->NeverSleep(), Engine::SleepTimeout::NeverSleep);
    // With NeedUpdate set, the new delay of 42 moves into the value in use, and the flag is
    // cleared so that it is not applied again.
    EXPECT_EQ(data->RemoteSettings()->AdsDelay, 42) << "the staged values are applied";
    EXPECT_FALSE(data->RemoteSettings()->NeedUpdate);
    // Asking here does not create the record; the source never had one, so it stays null.
    EXPECT_TRUE(data->IsCurrGameSettingsNull());
}

TEST_F(GDataStore, AccessorsCreateMissingRecords) {
    auto data = NewData();
    // The order matters: the accessor on the next line creates the record, after which this would
    // be false.
    EXPECT_TRUE(data->IsCurrGameSettingsNull());
    EXPECT_TRUE(data->CurrGameSettings()->IsAI);
    EXPECT_TRUE(log.Contains("Curr game settings == null! Initializing..."));
    // A history made by the accessor is empty, so it has no last game to return.
    EXPECT_EQ(data->GameHistory()->GetLastHistory(), nullptr);
    EXPECT_TRUE(log.Contains("Game history == null! Initializing..."));
    EXPECT_FLOAT_EQ(data->RemoteSettings()->HardRandValue, 0.94f);

    data->SetNeverSleep(Engine::SleepTimeout::NeverSleep);
    // The setter passes the value on to the device at once, without a save or a load.
    EXPECT_EQ(Engine::Device::Current().GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);
}

TEST_F(GDataStore, MakeBasicInitDoesNothingOnceLoaded) {
    auto data = Loaded();
    data->PlayerRating = 1600;
    data->GetCurrentGameStats(DifficultyLevel::EASY)->GameCount = 3;
    // If it ran again on loaded data, the count of 3 would be back at 0.
    data->MakeBasicInit(true);
    EXPECT_EQ(data->GetCurrentGameStats(DifficultyLevel::EASY)->GameCount, 3);
}

namespace {

// Many values differ from the defaults, so a field that is dropped or mixed up with another shows
// in the text. The folder is never touched, as these data are only turned into text.
GData SampleData() {
    GData data(Engine::DataFolder("/unused"));
    data.langID = 30;
    // Set by hand, as the golden text must not depend on a clock.
    data.LastClosingDay = 639013248000000000;
    auto settings = std::make_shared<CurrGameSettings>();
    settings->IsWhite = false;
    settings->DiffLevel = DifficultyLevel::HARD;
    // Cyrillic letters here and the quotes in the second player's name below check that the text
    // is encoded and escaped the same way each time.
    settings->Players = std::make_shared<PlayersPair>("Вы", "AI experienced");
    settings->Players->PlayerOneScore = 1.5f;
    settings->GoodStepMultiplier = 0.94f;
    data.SetCurrGameSettings(settings);
    data.RunCount = 6;
    data.IsAppRated = true;
    data.HumanPlayerOneName = "Alice";
    data.HumanPlayerTwoName = "Bob \"the builder\"";
    data.ShowPromo = false;
    data.HintCount = 2;
    data.RevertCount = 0;
    data.SoundOn = false;
    data.PlayerOnePin = PinType::BLUE;
    data.PlayerTwoPin = PinType::GREEN;
    data.LastPts = -8;
    data.RemoteSettings()->NeedUpdate = true;
    data.RemoteSettings()->NewHardRandValue = 0.9f;
    data.GamePlayed = 11;
    data.SetNeverSleep(Engine::SleepTimeout::NeverSleep);
    data.NotifId = 17;
    data.Year = 2026;
    data.Day = 24;
    data.Month = 12;
    return data;
}

}  // namespace

// save.dat has exactly the keys of the main data, in their order; reading the text writes it again.
TEST_F(GDataStore, MainDataMatchTheGoldenFile) {
    const std::string text = ToJson(SampleData());
    // In this mode the golden file is replaced before it is read, so the comparison below passes
    // by itself; the changed file then has to be looked at by hand.
    if (DravikTest::UpdatingGoldenFiles()) DravikTest::WriteTestFile("model/golden/gdata.json", text);
    const std::string golden = DravikTest::ReadTestFile("model/golden/gdata.json");
    EXPECT_EQ(text, golden);
    const auto parsed = FromJson<GData>(golden);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Reads and writes once more, so a key that is written but not read back would show up as its
    // default.
    EXPECT_EQ(ToJson(*parsed.value), golden);

    std::vector<std::string> keys;
    // The expected order is not alphabetical, so the check relies on Json keeping the keys in the
    // order they were written.
    const Json json = Json::parse(golden);
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"langID", "lcd", "cgs", "rc",      "rr",   "iar", "hpon", "hptn",
                                        "sp",     "hc",  "rec", "so",      "smn",  "pop", "ptp",  "lPts",
                                        "rs",     "gp",  "ns",  "notifId", "year", "day", "month"}));
}

TEST_F(GDataStore, NewMainDataHaveTheDefaults) {
    GData data(Engine::DataFolder("/unused"));
    const auto json = Json::parse(ToJson(data));
    EXPECT_EQ(json["langID"], 10);
    // Can be compared exactly because the fake device's clock stands still.
    EXPECT_EQ(json["lcd"], Engine::ToFileTime(device->now));
    EXPECT_EQ(json["rr"], 3);
    EXPECT_EQ(json["sp"], true);
    EXPECT_EQ(json["hc"], 3);
    EXPECT_EQ(json["rec"], 3);
    EXPECT_EQ(json["pop"], 8);
    EXPECT_EQ(json["ptp"], 9);
    EXPECT_EQ(json["ns"], -2);
    EXPECT_EQ(json["notifId"], -1);
    EXPECT_EQ(json["cgs"]["pl"]["ptn"], "Игрок 2") << "a null record is written with its defaults";
    EXPECT_EQ(json["rs"]["nad"], 300);
}
