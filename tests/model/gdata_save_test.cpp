// How the player data reach the disk: one commit per save, only what changed, links kept, files that
// cannot be read left alone, and a history that loses only the games it cannot use.

#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/storage/commit_writer.h"
#include "engine/platform/storage/storage_faults.h"
#include "engine/standins/remote_config/file_remote_config.h"
#include "gdata_fixture.h"
#include "model/data/gdata_fields.h"
#include "model/data/remote_settings_manager.h"

using DravikGame::GData;
using DravikGame::SaveProblem;
using namespace DravikModel;
using Step = Engine::StorageFaults::Step;

namespace {

// Three moves, with the counts set by hand to fit players who take turns: two for the first and
// one for the second. Each call builds a new record, so games put into a history never share an
// object.
std::shared_ptr<GameHistorySave> Game(const std::string& name) {
    auto game = std::make_shared<GameHistorySave>();
    for (const Coord& move : {Coord(0, 3), Coord(0, 4), Coord(1, 3)})
        game->Add(move);
    game->PlayerOneName = name;
    game->PlayerOneMoves = 2;
    game->PlayerTwoMoves = 1;
    return game;
}

class GDataSave : public DravikTest::GDataTest {
protected:
    // The hook and the settings manager are global, and a failed ASSERT leaves a test before its
    // own cleanup, so both are reset here for the next test.
    ~GDataSave() override {
        Engine::StorageFaults::SetHook({});
        DravikGame::RemoteSettingsManager::DeInit();
    }

    // A player in the middle of a game against the computer, with a saved game.
    void WritePlayerWithAnUnfinishedGame() const {
        // The tests call this on an empty or removed folder, so it is a first run that stores a
        // run count of 0. The next load therefore counts 1, which several tests use as proof that
        // save.dat was read.
        auto data = Loaded();
        data->GameHistory()->Add(Game("Alice"));
        data->CurrGameSave = std::make_shared<GameSave>();
        data->CurrGameSave->isSaved = true;
        data->CurrGameSave->CurrHistory = Game("Now");
        data->Save();
    }

    // The save files the next saves write, by the files they create.
    std::set<std::string> FilesWritten(const std::function<void()>& save) const {
        std::set<std::string> names;
        // The hook only watches: returning false lets the step go on. A save creates its files
        // under temporary names, so "save.dat.commit-" and whatever follows is cut back to
        // "save.dat".
        Engine::StorageFaults::SetHook([&](Step step, const std::filesystem::path& path) {
            const std::string file = path.filename().string();
            if (step == Step::CreateFile && file.find(".commit-") != std::string::npos)
                names.insert(file.substr(0, file.find(".commit-")));
            return false;
        });
        save();
        // The hook refers to the local set of names, so it must be gone before this function
        // returns.
        Engine::StorageFaults::SetHook({});
        return names;
    }

    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Root()))
            if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename());
        return names;
    }
};

}  // namespace

// The loss of an unfinished game is recorded in the statistics and the game stops being offered in
// one save: a crash at any point of it leaves both changes or neither, so the loss can never be counted
// twice.
TEST_F(GDataSave, ARecordedResultAndTheClearedGameCommitTogether) {
    WritePlayerWithAnUnfinishedGame();
    int step = 0, recorded = 0;
    // Each pass lets a child process die one step later in the same save, until a child gets
    // through the whole save.
    for (;; ++step) {
        // The child inherits a copy of buffered output, which could be printed twice if it were
        // not flushed before the fork.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            auto data = Loaded();
            int seen = 0;
            // Set after the load, so only the steps of the save are counted. With step = 2 the
            // hook lets calls 0 and 1 pass and ends the process at the third; _exit runs no
            // destructors, so nothing is tidied up, just as in a crash.
            Engine::StorageFaults::SetHook([&](Step, const std::filesystem::path&) -> bool {
                if (seen++ == step) _exit(0);
                return false;
            });
            data->SetGameResults(40.0f, GameResult::LOSE);
            data->CurrGameSave->Clear();
            // The flags stand for the main data, the statistics, the unfinished game, the history
            // and onClose, in that order.
            data->Save(false, true, true, false, false);
            // Reached only when the save has no step with this number, so code 3 tells the parent
            // that each crash point has been tried.
            _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // The parent loads the folder the way the next start of the game would, with whatever the
        // dead child left in it.
        auto data = Loaded();
        const int losses = data->GetCurrentGameStats(DifficultyLevel::EASY)->GameLoseCount;
        const bool offered = data->CurrGameSave && data->CurrGameSave->isSaved;
        EXPECT_TRUE((losses == 0 && offered) || (losses == 1 && !offered))
            << "step " << step << ": " << losses << " losses, offered " << offered;
        // Comes after the check above, so the completed save is held to the same rule as the
        // interrupted ones.
        if (WEXITSTATUS(status) == 3) break;
        // The loss is now in the files, and the next child would add a second one to it, so the
        // player is written afresh. After a crash that left no loss the folder can be used again
        // as it is.
        if (losses == 1) {
            ++recorded;
            std::filesystem::remove_all(Root());
            WritePlayerWithAnUnfinishedGame();
        }
    }
    // Without these two, a hook that is never called would pass: the first child would end with
    // code 3 and the loop would stop at step 0. The second asks for at least one crash that came
    // late enough for the result to be kept.
    EXPECT_GT(step, 8);
    EXPECT_GT(recorded, 0);
}

// Only what changed is written: the caller's flags name the parts it changed, and a part whose
// record changed without its flag is written too; nothing else is rewritten.
TEST_F(GDataSave, ASaveWritesWhatChangedAndNothingElse) {
    WritePlayerWithAnUnfinishedGame();
    auto data = Loaded();
    // The load has counted a run, which changes the main data. Saving that first makes the first
    // case start with nothing left to write.
    data->Save();
    using Names = std::set<std::string>;
    const struct {
        const char* what;
        std::function<void(GData&)> save;
        Names files;
    } cases[] = {
        {"nothing changed", [](GData& d) { d.Save(false, false, false, false); }, {}},
        {"a settings toggle",
         [](GData& d) {
             d.SoundOn = !d.SoundOn;
             d.Save(true, false, false, false);
         },
         {"save.dat"}},
        {"the main data, flagged but unchanged", [](GData& d) { d.Save(true, false, false, false); }, {"save.dat"}},
        {"a game kept in the history",
         [](GData& d) {
             d.GameHistory()->Add(Game("Bob"));
             d.Save(false, false, false, true);
         },
         {"history.dat"}},
        {"a result",
         [](GData& d) {
             d.SetGameResults(20.0f, GameResult::WIN);
             d.CurrGameSave->Clear();
             d.Save(false, true, true, false);
         },
         {"save.dat", "stats.dat", "currGame.dat"}},  // the main data hold the rating's change
        {"a used hint the caller did not flag",
         [](GData& d) {
             --d.HintCount;
             d.Save(false, false, false, false);
         },
         {"save.dat"}},
        {"a removed game the caller did not flag",
         [](GData& d) {
             // The front is Alice's game, since Bob's was added behind it in an earlier case; that
             // leaves Bob alone for the checks after the reload.
             d.GameHistory()->Remove(d.GameHistory()->GameHistory.front());
             d.Save(false, false, false, false);
         },
         {"history.dat"}},
    };
    // The cases share one object and run in this order, so each starts from what the one before it
    // saved.
    for (const auto& c : cases)
        EXPECT_EQ(FilesWritten([&] { c.save(*data); }), c.files) << c.what;

    auto reloaded = Loaded();
    // The default of 3 less the one hint used above, which no flag announced.
    EXPECT_EQ(reloaded->HintCount, 2);
    ASSERT_EQ(reloaded->GameHistory()->GameHistory.size(), 1u);
    EXPECT_EQ(reloaded->GameHistory()->GameHistory[0]->PlayerOneName, "Bob");
    EXPECT_EQ(ToJson(*reloaded->GameHistory()), ToJson(*data->GameHistory()));
}

TEST_F(GDataSave, SavesThatAreLinksStayLinks) {
    WritePlayerWithAnUnfinishedGame();
    const std::filesystem::path synced = dir / "synced";
    std::filesystem::create_directories(synced);
    for (const char* name : {"save.dat", "history.dat"}) {
        // The file moves to the other folder and its old name becomes a link to it, so the load
        // below already reads through the link.
        std::filesystem::rename(File(name), synced / name);
        std::filesystem::create_symlink(synced / name, File(name));
    }
    auto data = Loaded();
    data->GameHistory()->Add(Game("Bob"));
    data->Save();
    // Renaming a finished temporary file onto the link's own name would replace the link with a
    // plain file and leave the old data at its target.
    for (const char* name : {"save.dat", "history.dat"})
        EXPECT_TRUE(std::filesystem::is_symlink(File(name))) << name;
    EXPECT_NE(DravikTest::ReadFile(synced / "history.dat").find("Bob"), std::string::npos);
    // The first run stored 0 and the second load counted 1 and saved it, so this load makes 2. A 1
    // here would mean that the save did not get through the link.
    EXPECT_EQ(Loaded()->RunCount, 2);
}

// A file that exists but cannot be read is not a corrupt file: it is left exactly as it is, never
// written in this run, the game runs on defaults for it, and the player can be told.
TEST_F(GDataSave, AFileThatCannotBeReadIsLeftAsItIs) {
    const struct {
        const char* file;
        bool ioError;  // else no permission
    } cases[] = {{"stats.dat", false}, {"history.dat", true}, {"save.dat", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(Root());
        WritePlayerWithAnUnfinishedGame();
        {
            // A win moves the rating away from 1400, so finding 1400 later shows that the defaults
            // are in use. The block ends this object before the file is made unreadable.
            auto data = Loaded();
            data->SetGameResults(60.0f, GameResult::WIN);
            data->Save();
        }
        const std::string content = Read(c.file);
        log.Clear();
        DravikTest::RunWithFilePermissions(Root(), [&] {
            if (c.ioError) {
                // Returning true makes the step fail, here only the reading of the file under
                // test; the other files load as usual.
                Engine::StorageFaults::SetHook([&](Step step, const std::filesystem::path& path) {
                    return step == Step::ReadFile && path.filename() == c.file;
                });
            } else {
                chmod(File(c.file).c_str(), 0);
            }
            auto data = Loaded();
            // From here on an I/O error no longer stands in the way, so if the file is not
            // written, that is due to what the load found and not to a fault still going on.
            Engine::StorageFaults::SetHook({});
            EXPECT_EQ(data->UnreadableFiles(), std::vector<std::string>{c.file});
            // An ASSERT inside this lambda leaves the lambda only; the loop goes on with the next
            // file.
            ASSERT_EQ(data->LoadProblems().size(), 1u);
            EXPECT_EQ(data->LoadProblems()[0].kind, SaveProblem::Kind::Unreadable);
            if (std::string_view(c.file) == "stats.dat") {
                EXPECT_EQ(data->PlayerRating, 1400);
            }
            if (std::string_view(c.file) == "history.dat") {
                // Has to be asked before GameHistory() is called, because that call creates the
                // missing record.
                EXPECT_TRUE(data->IsGameHistoryNull());
            }
            // The game changes the history, and the result changes the statistics and the main
            // data, so whichever file is under test has something new that a save would want to
            // write.
            data->GameHistory()->Add(Game("Bob"));
            data->SetGameResults(30.0f, GameResult::LOSE);
            data->Save();
            EXPECT_TRUE(log.Contains("cannot be read"));
            EXPECT_TRUE(log.Contains(std::string("Not saving ") + c.file));
            // The test itself needs the permission back to compare the content.
            chmod(File(c.file).c_str(), 0644);
            EXPECT_EQ(Read(c.file), content) << "left exactly as it was";
            EXPECT_TRUE(FilesStartingWith(std::string(c.file) + ".corrupt").empty());
        });
    }
}

// A number outside the range of its field (an infinity from the remote configuration, a hand-edited
// file) is ignored with a warning; it never reaches a file, and never costs the rest of the data.
TEST_F(GDataSave, RemoteValuesOutsideTheirRangeAreIgnored) {
    // 1e39 is a valid JSON number but lies above the largest float, about 3.4e38. The values 0.5
    // and 4 are in range and must get through although their neighbours are refused.
    Write("remote_config.json", R"({"HardRandValue": 1e39, "EasyRandValue": 0.5, "MasterRandValue": -0.1,
                                    "AdsDelay": -5, "RunPerPromo": 4})");
    Engine::FileRemoteConfig config(File("remote_config.json"));
    auto first = Loaded();
    // The test makes no save of its own after this, so the name can reach the second load only if
    // Init or DeInit saves.
    first->HumanPlayerOneName = "Alice";
    DravikGame::RemoteSettingsManager::Init(*first, &config);
    DravikGame::RemoteSettingsManager::DeInit();
    EXPECT_TRUE(log.Contains("Remote setting HardRandValue"));
    EXPECT_TRUE(log.Contains("Remote setting AdsDelay"));
    EXPECT_TRUE(FromJson<GData>(Read("save.dat")).ok()) << Read("save.dat");

    // A second load checks the settings after they have gone through the file; the refused ones
    // show their defaults of 0.94, 1 and 180.
    auto second = Loaded();
    EXPECT_EQ(second->RunCount, 1) << "the save was read, not set aside";
    EXPECT_EQ(second->HumanPlayerOneName, "Alice");
    const auto& s = *second->RemoteSettings();
    EXPECT_FLOAT_EQ(s.HardRandValue, 0.94f);
    EXPECT_FLOAT_EQ(s.MasterRandValue, 1.0f);
    EXPECT_FLOAT_EQ(s.EasyRandValue, 0.5f);
    EXPECT_EQ(s.AdsDelay, 180);
    EXPECT_EQ(s.RunPerPromo, 4);
}

TEST_F(GDataSave, StoredNumbersOutsideTheirRangeFallBackOneByOne) {
    // Good values stand among the bad ones, even inside one record: "pts" 2 must be kept beside
    // the refused "pos" -1, and "hrv" 0.9 beside "erv" 7. The stored run count of 2 becomes 3 by
    // this load.
    Write("save.dat", R"({"rc":2,"hpon":"Alice","hc":-4,"rec":5,"pop":42,"ns":7,"year":99999,"month":13,)"
                      R"("cgs":{"dl":9,"gsm":1e39,"pl":{"pos":-1,"pts":2}},"rs":{"erv":7,"hrv":0.9,"ad":1000000000000}})");
    Write("stats.dat", R"({"st":[{"l":1,"c":-3,"wc":2,"t":1e39,"at":-5}]})");
    auto data = Loaded();
    EXPECT_EQ(data->RunCount, 3);
    EXPECT_EQ(data->HumanPlayerOneName, "Alice");
    EXPECT_EQ(data->HintCount, 3);
    EXPECT_EQ(data->RevertCount, 5);
    EXPECT_EQ(data->PlayerOnePin, PinType::RED);
    EXPECT_EQ(data->NeverSleep(), Engine::SleepTimeout::SystemSetting);
    EXPECT_EQ(data->Year, -1);
    EXPECT_EQ(data->Month, -1);
    EXPECT_EQ(data->CurrGameSettings()->DiffLevel, DifficultyLevel::EASY);
    EXPECT_EQ(data->CurrGameSettings()->GoodStepMultiplier, 0.0f);
    EXPECT_EQ(data->CurrGameSettings()->Players->PlayerOneScore, 0.0f);
    EXPECT_EQ(data->CurrGameSettings()->Players->PlayerTwoScore, 2.0f);
    EXPECT_FLOAT_EQ(data->RemoteSettings()->EasyRandValue, 0.82f);
    EXPECT_FLOAT_EQ(data->RemoteSettings()->HardRandValue, 0.9f);
    EXPECT_EQ(data->RemoteSettings()->AdsDelay, 180);

    // The file has a single entry, at place 0 but with level 1, and it is found as MEDIUM: the
    // stored level decides, not the place in the list. Its win count of 2 stays although the other
    // numbers are refused.
    const auto* medium = data->GetCurrentGameStats(DifficultyLevel::MEDIUM);
    EXPECT_EQ(medium->GameCount, 0);
    EXPECT_EQ(medium->GameWonCount, 2);
    // This is 2 to the power of 31, the same value a new player starts with, so that practically
    // any finished game is a better time.
    EXPECT_EQ(medium->BestTime, 2147483648.0f);
    EXPECT_EQ(medium->AllTime, 0.0f);
    EXPECT_EQ(data->PlayerRating, 1400) << "a file without a rating keeps the rating of a new player";
    EXPECT_TRUE(log.Contains("Ignored the hint count = -4"));
    EXPECT_TRUE(log.Contains("ignored st[0].t"));
    EXPECT_TRUE(FilesStartingWith("save.dat.corrupt").empty());
}

TEST_F(GDataSave, NoFloatThatJsonCannotHoldIsWritten) {
    auto data = Loaded();
    // JSON has no notation for an infinity or a NaN, so the save has to put something else in
    // their place.
    data->GetCurrentGameStats(DifficultyLevel::EASY)->AllTime = std::numeric_limits<float>::infinity();
    data->CurrGameSettings()->GoodStepMultiplier = std::numeric_limits<float>::quiet_NaN();
    data->Save();
    EXPECT_TRUE(FromJson<StatsContainer>(Read("stats.dat")).ok()) << Read("stats.dat");
    EXPECT_TRUE(FromJson<GData>(Read("save.dat")).ok()) << Read("save.dat");
    auto next = Loaded();
    EXPECT_EQ(next->GetCurrentGameStats(DifficultyLevel::EASY)->AllTime, 0.0f);
    // A save.dat that had been set aside as corrupt would start again at 0.
    EXPECT_EQ(next->RunCount, 1);
}

TEST_F(GDataSave, CountersStopAtTheirLimits) {
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    // The load adds one run to the stored count, which here would overflow a signed 32-bit number.
    Write("save.dat", R"({"rc":2147483647})");
    auto data = Loaded();
    EXPECT_EQ(data->RunCount, MAX);
    auto& stats = *data->GetCurrentGameStats(DifficultyLevel::EASY);
    stats.GameCount = stats.GameWonCount = MAX;
    data->SetGameStarted();
    // The count stays at its limit and the average divides by it: 10 seconds over 2147483647
    // games. A wrapped count would give a negative average.
    data->SetGameResults(10.0f, GameResult::WIN);
    EXPECT_EQ(stats.GameCount, MAX);
    EXPECT_EQ(stats.GameWonCount, MAX);
    EXPECT_FLOAT_EQ(stats.AvgTime, 10.0f / static_cast<float>(MAX)) << "the average is still a number";

    data->PlayerRating = MAX;
    data->SetGameResults(10.0f, GameResult::WIN);
    EXPECT_EQ(data->PlayerRating, MAX);
    // LastPts holds the points that took effect; at the limit a win can add none.
    EXPECT_EQ(data->LastPts, 0);
    // No loss has been recorded on this level, so both calls try to take one away from 0.
    data->RemoveLastLose(10.0f, 0, 0);
    data->RemoveLastLose(10.0f, 0, 0);
    EXPECT_EQ(stats.GameLoseCount, 0) << "a count never goes below none";
}

TEST_F(GDataSave, AByteOrderMarkBeforeAFileIsAccepted) {
    WritePlayerWithAnUnfinishedGame();
    // The files come from a real save, so the three bytes put in front, the UTF-8 byte order mark,
    // are the only difference from files that load.
    for (const char* name : {"save.dat", "stats.dat", "history.dat", "currGame.dat"})
        Write(name, "\xEF\xBB\xBF" + Read(name));
    auto data = Loaded();
    EXPECT_EQ(data->RunCount, 1);
    EXPECT_EQ(data->GameHistory()->GameHistory.size(), 1u);
    ASSERT_NE(data->CurrGameSave, nullptr);
    EXPECT_EQ(data->CurrGameSave->CurrHistory->PlayerOneName, "Now");
    EXPECT_TRUE(data->LoadProblems().empty());
}

// One game of the history that cannot be used is left out with a warning; the other games stay,
// and the file as it was is kept as a copy before the next save writes it without that game.
TEST_F(GDataSave, OneBadGameCostsOnlyItself) {
    const std::string good = ToJson(*Game("Alice"));
    // By index: 0 is Alice, 1 has text for its moves, 2 has a move in row 9, 3 is null, 4 has a
    // number too large for its field, 5 is Bob and 6 has a number for "egs". Leaving out 1, 2, 3
    // and 6 gives the four warnings and the three games expected below.
    const std::string text = "{\"gh\":[" + good + R"(,{"am":"moves"},{"am":[{"r":9,"c":0}]},null,{"pom":1000000000000},)" +
                             ToJson(*Game("Bob")) + R"(,{"egs":5}]})";
    Write("history.dat", text);
    auto data = Loaded();
    ASSERT_FALSE(data->IsGameHistoryNull());
    const auto& games = data->GameHistory()->GameHistory;
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0]->PlayerOneName, "Alice");
    EXPECT_EQ(games[1]->PlayerOneMoves, 0) << "an ignored number leaves its field at the default";
    EXPECT_EQ(games[2]->PlayerOneName, "Bob");
    EXPECT_EQ(log.Count("A saved game is left out of the history"), 4);
    EXPECT_TRUE(log.Contains("gh[1].am: expected an array"));
    EXPECT_TRUE(log.Contains("gh[2]: a move off the board"));
    ASSERT_EQ(data->LoadProblems().size(), 1u);
    EXPECT_EQ(data->LoadProblems()[0].kind, SaveProblem::Kind::Salvaged);

    // No save has been made yet, so the copy comes from the load.
    const auto copies = FilesStartingWith("history.dat.original-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Read(copies[0]), text);
    // No flag is set, yet the history is written, because the games in memory differ from those in
    // the file.
    data->Save(false, false, false, false);
    EXPECT_EQ(FromJson<GameHistorySaveContainer>(Read("history.dat")).value->GameHistory.size(), 3u)
        << "the next save writes the games that were kept";
    EXPECT_EQ(Loaded()->LoadProblems().size(), 0u);
}

// With the writer thread a save returns before the disk is written, and the files of one save still
// commit together; a save with onClose is on the disk when it returns.
TEST_F(GDataSave, SavesOffTheFrameStillReachTheDisk) {
    WritePlayerWithAnUnfinishedGame();
    // The setting holds for the whole process. The checks up to the line that turns it off are
    // EXPECTs, which do not leave the function, so a failing one cannot leave the writer thread on
    // for later tests.
    Engine::CommitWriter::SetBackground(true);
    auto data = Loaded();
    for (int i = 0; i < 20; ++i) {
        data->GameHistory()->Add(Game("Game " + std::to_string(i)));
        data->SetGameResults(10.0f, GameResult::WIN);
        data->Save(false, true, false, true);
    }
    // The outcome of the last save is known only once the writer has finished, so the wait must
    // come before the question.
    EXPECT_TRUE(data->WaitForSaves());
    EXPECT_EQ(data->LastSaveOutcome(), GData::SaveOutcome::Saved);
    data->HintCount = 0;
    // The last flag is onClose, so the file can be read right after without waiting.
    data->Save(true, false, false, false, true);
    EXPECT_EQ(data->LastSaveOutcome(), GData::SaveOutcome::Saved);
    EXPECT_EQ(FromJson<GData>(Read("save.dat")).value->HintCount, 0);
    Engine::CommitWriter::SetBackground(false);

    auto next = Loaded();
    // Twenty games from the loop and the one of Alice. The wins are looked up under EASY, the
    // level of settings that were never changed.
    EXPECT_EQ(next->GameHistory()->GameHistory.size(), 21u);
    EXPECT_EQ(next->GetCurrentGameStats(DifficultyLevel::EASY)->GameWonCount, 20);
}
