/*
 * Each test runs the data show command in-process on a temporary folder, parses what it prints as
 * JSON and checks that document together with the exit code. A test first puts the folder into
 * some state, by playing a short game and then perhaps damaging or adding a file, and takes a
 * snapshot of it. It then calls Show(), which also fills exitCode and errors, so those are read
 * after it. A second snapshot equal to the first proves that the command changed nothing on disk.
 */
#include "app/cli/data_show.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <sstream>

#include "model/data/gdata.h"
#include "model/json/json.h"
#include "support/fake_device.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

using DravikGame::GData;
using DravikCli::DataShowCommand;
using namespace DravikModel;

namespace {

class DataShow : public ::testing::Test {
protected:
    // A subfolder of the temporary folder rather than the folder itself, so that it can be
    // missing: the first-run test expects it still not to exist after the command.
    std::filesystem::path Root() const { return dir / "dravik"; }

    // Runs the command on the folder; the parsed output, or a null document when it failed.
    Json Show() {
        std::ostringstream out, err;
        exitCode = DataShowCommand({"--data-dir", Root().string()}, out, err);
        errors = err.str();
        // With exceptions turned off, text that does not parse gives a discarded value instead of
        // throwing. is_object() is false for it, so a test can report the captured errors.
        return Json::parse(out.str(), nullptr, false);
    }

    // Every file of the folder with its content (of regular files only, when asked).
    std::map<std::string, std::string> Snapshot(bool contents = true) const {
        std::map<std::string, std::string> files;
        // A missing folder counts as an empty snapshot; the directory iterator would throw on it.
        if (!std::filesystem::exists(Root())) return files;
        // Keying by path makes two snapshots comparable whatever order the folder is walked in,
        // and an added or removed entry shows as well as a changed one. Reading a FIFO without a
        // writer would block, which is why contents can be limited to regular files.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Root()))
            files[entry.path().string()] =
                contents || entry.is_regular_file() ? DravikTest::ReadFile(entry.path()) : "";
        return files;
    }

    // What a short session of play leaves behind: one won game saved to the history, a game left
    // unfinished.
    void PlayAGame() const {
        GData data{Engine::DataFolder(Root())};
        data.Load();
        data.CurrGameSettings()->DiffLevel = DifficultyLevel::MEDIUM;
        data.SetGameStarted();
        data.SetGameResults(83.5f, GameResult::WIN);
        auto game = std::make_shared<GameHistorySave>();
        // The sides alternate: the first, third, fifth and seventh moves stack rows 0 to 3 of
        // column 3, a vertical four for player one. That gives the 4 and 3 moves set below.
        for (const Coord& c :
             {Coord(0, 3), Coord(0, 4), Coord(1, 3), Coord(0, 2), Coord(2, 3), Coord(0, 1), Coord(3, 3)})
            game->Add(c);
        game->PlayerOneName = "You";
        game->PlayerTwoName = "AI amateur";
        game->PlayerOneMoves = 4;
        game->PlayerTwoMoves = 3;
        data.GameHistory()->Add(game);
        data.CurrGameSave = std::make_shared<GameSave>();
        data.CurrGameSave->isSaved = true;
        data.CurrGameSave->CurrHistory = std::make_shared<GameHistorySave>();
        data.CurrGameSave->CurrHistory->Add(Coord(0, 0));
        data.Save();
    }

    DravikTest::TempDir dir;
    DravikTest::ScopedFakeDevice device;
    DravikTest::LogCapture log;
    // Starts at a value no test expects, so a check made without running the command fails.
    int exitCode = -1;
    std::string errors;
};

}  // namespace

TEST_F(DataShow, AnEmptyFolderShowsAFirstRunAndStaysEmpty) {
    const Json shown = Show();
    ASSERT_EQ(exitCode, 0) << errors;
    ASSERT_TRUE(shown.is_object());
    std::vector<std::string> keys;
    for (const auto& [key, value] : shown.items())
        keys.push_back(key);
    // Comparing vectors checks the order of the sections as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"save", "stats", "history", "currGame", "problems"}));
    EXPECT_EQ(shown["problems"], Json::array());
    EXPECT_EQ(shown["save"]["rc"], 0);
    EXPECT_EQ(shown["save"]["hc"], 3);
    EXPECT_EQ(shown["stats"]["pr"], 1400);
    EXPECT_EQ(shown["stats"]["st"].size(), 5u);
    EXPECT_TRUE(shown["history"].is_null());
    EXPECT_TRUE(shown["currGame"].is_null());
    EXPECT_FALSE(std::filesystem::exists(Root())) << "nothing is written";
}

TEST_F(DataShow, ShowsWhatAGameLeftBehindWithoutTouchingIt) {
    PlayAGame();
    const auto before = Snapshot();
    const Json shown = Show();
    ASSERT_EQ(exitCode, 0) << errors;
    EXPECT_EQ(Snapshot(), before);

    EXPECT_EQ(shown["save"]["rc"], 1) << "as held after loading";
    EXPECT_EQ(shown["save"]["cgs"]["dl"], 1);
    EXPECT_EQ(shown["stats"]["status"], "ok");
    // A first run shows 1400, so this one win at the medium level added 30.
    EXPECT_EQ(shown["stats"]["pr"], 1430);
    EXPECT_EQ(shown["stats"]["st"][1]["wc"], 1);
    EXPECT_FLOAT_EQ(shown["stats"]["st"][1]["t"].get<float>(), 83.5f);
    ASSERT_EQ(shown["history"]["gh"].size(), 1u);
    EXPECT_EQ(shown["history"]["gh"][0]["am"].size(), 7u);
    EXPECT_EQ(shown["history"]["gh"][0]["ptn"], "AI amateur");
    EXPECT_EQ(shown["currGame"]["isSaved"], true);
    EXPECT_EQ(shown["currGame"]["ch"]["am"][0], Json::parse(R"({"r":0,"c":0})"));
}

// Files the game would not use, or only in part, are listed with why, and the command ends with 1; a
// file that is not a regular one (a FIFO nobody writes) is never waited for.
TEST_F(DataShow, FilesThatCannotBeUsedAreListedWithTheReason) {
    // The file and the problem must match exactly, while the reason is looked up as part of the
    // message. In the last case the second of two games has a number where its moves should be, so
    // one is left out.
    const struct {
        const char* file;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* problem;
        const char* reason;
    } cases[] = {
        {"history.dat", [](const auto& path) { DravikTest::WriteFile(path, "{\"gh\": ["); }, "rejected",
         "its text does not parse"},
        {"stats.dat",
         [](const auto& path) {
             std::filesystem::remove(path);
             ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
         },
         "unreadable", "not a regular file"},
        {"history.dat",
         [](const auto& path) { DravikTest::WriteFile(path, R"({"gh":[{"am":[{"r":0,"c":3}]},{"am":7}]})"); },
         "salvaged", "1 saved game(s) left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.problem);
        // Each case needs a fresh folder: damage from the case before would add a second problem,
        // and another load of the same save could change the rc checked below.
        std::filesystem::remove_all(Root());
        PlayAGame();
        c.spoil(Root() / c.file);
        const auto before = Snapshot(false);
        const Json shown = Show();
        EXPECT_EQ(exitCode, 1);
        ASSERT_EQ(shown["problems"].size(), 1u) << shown["problems"];
        EXPECT_EQ(shown["problems"][0]["file"], c.file);
        EXPECT_EQ(shown["problems"][0]["problem"], c.problem);
        EXPECT_NE(shown["problems"][0]["reason"].get<std::string>().find(c.reason), std::string::npos)
            << shown["problems"][0]["reason"];
        EXPECT_EQ(shown["save"]["rc"], 1) << "the other files are shown";
        EXPECT_EQ(Snapshot(false), before) << "nothing is changed";
    }
}

// A save that a crash interrupted once its journal was written is shown as the game will complete it.
TEST_F(DataShow, AnInterruptedSaveIsShownAsTheGameCompletesIt) {
    PlayAGame();
    const std::string tag = "77-1-2";
    // The pending copy carries a rating of 1999, which the game played above cannot give (it
    // leaves 1430), so seeing 1999 proves that the copy named by the journal is shown. The tag
    // must be the same in the file name and in the journal.
    DravikTest::WriteFile(Root() / ("stats.dat.commit-" + tag), R"({"status":"ok","st":[{"l":0,"wc":9}],"pr":1999})");
    DravikTest::WriteFile(Root() / "commit.journal", "dravik commit\n" + tag + "\nstats.dat\nend\n");
    const auto before = Snapshot();
    const Json shown = Show();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(shown["stats"]["pr"], 1999);
    EXPECT_EQ(Snapshot(), before);
}

// One argument list lacks the folder after its option, the other has an unknown option. Both end
// with 2, apart from the 1 used for unusable files, and print nothing to the output a script would
// parse.
TEST_F(DataShow, BadArgumentsGetTheUsage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--data-dir"}, std::vector<std::string>{"--verbose"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(DataShowCommand(args, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("usage: dravik-cli data show"), std::string::npos);
    }
}
