/*
 * Checks the statistics window for the player's own games and for another player's, whose numbers
 * come through a replaceable request hook. Own games are recorded in the player data and read back
 * as the panel's texts. For another player the fixture holds the unfinished reply and the error
 * callback, so a test decides when each fires, even after the window has closed. The hook is
 * static: it must be set before the window opens and emptied after the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/task.h"
#include "game_window_fixture.h"
#include "ui/windows/statistics/statistics_popup.h"

using namespace DravikGame::UI;
using DravikModel::DifficultyLevel;
using DravikModel::GameResult;
using DravikModel::StatsContainer;

namespace {

class StatisticsWindow : public DravikTest::GameWindowTest {
protected:
    // The function set by ServeUserStats captures this fixture, so it must not stay in the static
    // hook once the fixture is gone.
    ~StatisticsWindow() override { StatisticsPopup::GetUserStats = nullptr; }

    // Records a game against the computer at a level, as the controller does at its end.
    void Record(DifficultyLevel level, float seconds, GameResult result) {
        // SetGameResults is given no level, so the level has to be in the settings before the game
        // is started and finished.
        Settings().DiffLevel = level;
        Data().SetGameStarted();
        Data().SetGameResults(seconds, result);
    }
    bool TabOn(int level) {
        // Tabs are found by the name of their click handler with the level's number in it: 0 is
        // EASY, 2 is HARD and 3 is MASTER. A missing tab counts as off.
        auto* tab = Part(WindowType::STATS, "OnDifficultyToggleClick(" + std::to_string(level) + ")");
        return tab && tab->GetComponent<Engine::Toggle>()->isOn();
    }
    // The order of the names fixes the order of the expected lists: four counts, then best,
    // average and total time.
    std::vector<std::string> Panel() {
        std::vector<std::string> shown;
        for (const char* name :
             {"AllGames", "WonGames", "LostGames", "DrawGames", "BestTime", "AvgTime", "AllTime"})
            shown.push_back(TextIn(WindowType::STATS, name));
        return shown;
    }
    StatisticsPopup* Statistics() { return Popup<StatisticsPopup>(WindowType::STATS); }

    // Another player's statistics, answered when the test says so.
    void ServeUserStats() {
        // Keeps the uid and the error callback for the test and returns a task that stays
        // unfinished until the test calls reply.SetResult.
        StatisticsPopup::GetUserStats = [this](std::string uid,
                                               std::function<void(const std::string&)> onError) {
            requestedUid = std::move(uid);
            onRequestError = std::move(onError);
            return reply.GetTask();
        };
    }
    void ShowFromLeaderboard() {
        Show(StatsData{
            .diff = DifficultyLevel::EASY, .withReset = false, .fromLeaderboards = true, .uid = "4242"});
    }
    // Four entries, one per level, with only level 0 filled: 12 games, 9 won. The rating is 1650,
    // unlike the 1400 of a new player, so a test can tell whose rating is shown.
    static std::shared_ptr<StatsContainer> OtherPlayer(const std::string& status) {
        std::vector<DravikModel::GameStats> stats;
        for (int level = 0; level < 4; ++level)
            stats.emplace_back(static_cast<DifficultyLevel>(level));
        stats[0].GameCount = 12;
        stats[0].GameWonCount = 9;
        auto container = std::make_shared<StatsContainer>(stats, 1650);
        container->Status = status;
        return container;
    }

    Engine::TaskCompletionSource<std::shared_ptr<StatsContainer>> reply;
    std::string requestedUid;
    // Empty until the window has made its request through the hook; calling it earlier would throw
    // std::bad_function_call.
    std::function<void(const std::string&)> onRequestError;
};

}  // namespace

TEST_F(StatisticsWindow, OpensOnTheLevelJustPlayedAndShowsNoBestTimeBeforeAWinOrDraw) {
    Record(DifficultyLevel::HARD, 95.5f, GameResult::WIN);
    Record(DifficultyLevel::HARD, 30, GameResult::LOSE);
    Record(DifficultyLevel::HARD, 60, GameResult::DRAW);
    Record(DifficultyLevel::MASTER, 40, GameResult::LOSE);
    Show(StatsData{.diff = DifficultyLevel::HARD});
    EXPECT_TRUE(TabOn(2));
    EXPECT_FALSE(TabOn(0));
    // Best and average time leave the lost game out: the best is the draw's 60 s, the average
    // (95.5 + 60) / 2 = 77.75 s, shown as 01:17. The total counts all three: 95.5 + 30 + 60 =
    // 185.5 s, shown as 03:05.
    EXPECT_EQ(Panel(), (std::vector<std::string>{"3", "1", "1", "1", "01:00", "01:17", "03:05"}));
    EXPECT_EQ(Statistics()->TabItems().size(), 1u);
    EXPECT_EQ(TextIn(WindowType::STATS, "Rating"), "Your rating: " + std::to_string(Data().PlayerRating));
    EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{}) << "opening makes no click";

    Press(WindowType::STATS, "OnDifficultyToggleClick(3)");
    Frames(1);
    // A single lost game of 40 s adds to the total but gives no best or average, so both show a
    // dash.
    EXPECT_EQ(Panel(), (std::vector<std::string>{"1", "0", "1", "0", "—", "—", "00:40"}));
    EXPECT_EQ(Statistics()->ToggleID(), DifficultyLevel::MASTER);
    EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{"click"})
        << "one click: the tab switched off is silent";
    EXPECT_EQ(
        Window(WindowType::STATS)->FindChild("Card")->FindInChildren("ScrollViewRoot")->children().size(), 1u)
        << "the previous panel is gone";
}

TEST_F(StatisticsWindow, OnlyTheTabSwitchedOnRefillsThePanel) {
    Show(StatsData{});
    // Recorded after the window opened, so the stored count is 1 while the panel still reads 0. A
    // refill by the call below would show as "1".
    Record(DifficultyLevel::EASY, 50, GameResult::WIN);
    // The statistics shown are those of the opening; the tab being switched off must not refill
    // the panel with the level it leaves.
    Statistics()->OnDifficultyToggleClick(false);
    EXPECT_EQ(TextIn(WindowType::STATS, "AllGames"), "0");
    EXPECT_EQ(Statistics()->FindActiveToggle(0)->toggleID, DifficultyLevel::EASY);
    EXPECT_EQ(Statistics()->FindToggleByDiff(DifficultyLevel::MASTER, 0),
              Part(WindowType::STATS, "OnDifficultyToggleClick(3)")->GetComponent<Engine::Toggle>());
    EXPECT_EQ(Statistics()->FindActiveToggle(1), nullptr) << "a row the window does not have";
}

TEST_F(StatisticsWindow, ResetAsksFirstAndKeepsTheRating) {
    Record(DifficultyLevel::MEDIUM, 80, GameResult::WIN);
    // Read after the recorded win, so it is the rating that the reset must leave alone.
    const int rating = Data().PlayerRating;
    Show(StatsData{.diff = DifficultyLevel::MEDIUM, .withReset = true});
    Press(WindowType::STATS, "OnResetStatsClick");
    ASSERT_TRUE(IsOpen(WindowType::ALERT));
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Text"), "reset_stats_question");
    Press(WindowType::ALERT, "OnCloseButtonClick");
    EXPECT_EQ(TextIn(WindowType::STATS, "AllGames"), "1") << "no keeps the statistics";
    EXPECT_EQ(Stats(DifficultyLevel::MEDIUM).GameWonCount, 1);

    const auto statsFile = dir.Path() / "data" / "stats.dat";
    // Recording the game may already have written this file. Removing it makes its presence at the
    // end proof that the reset wrote it.
    std::filesystem::remove(statsFile);
    Press(WindowType::STATS, "OnResetStatsClick");
    Press(WindowType::ALERT, "OnOKButtonClick");
    Frames(1);
    EXPECT_EQ(Panel(), (std::vector<std::string>{"0", "0", "0", "0", "—", "—", "00:00"}));
    // Only MEDIUM was played, but the reset is checked on all four levels.
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(Stats(static_cast<DifficultyLevel>(level)).GameCount, 0) << level;
    EXPECT_EQ(Data().PlayerRating, rating);
    EXPECT_EQ(TextIn(WindowType::STATS, "Rating"), "Your rating: " + std::to_string(rating));
    EXPECT_TRUE(std::filesystem::exists(statsFile)) << "the statistics file is written again";
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::STATS});
}

TEST_F(StatisticsWindow, TheResetButtonFollowsTheCaller) {
    struct Case {
        const char* caller;
        std::optional<bool> withReset;
        bool shown;
    };
    for (const Case& c : {Case{"settings on a phone", true, true}, Case{"web", false, false},
                          Case{"without a choice", std::nullopt, true}}) {
        StatsData data{.diff = DifficultyLevel::EASY};
        // With no choice the member is left untouched, so that case checks the default of
        // StatsData, which must show the button.
        if (c.withReset) data.withReset = *c.withReset;
        Show(data);
        EXPECT_EQ(Part(WindowType::STATS, "OnResetStatsClick") != nullptr, c.shown) << c.caller;
        manager->HideWindow(WindowType::STATS);
        Frames(1);
    }
}

TEST_F(StatisticsWindow, TheRatingButtonExplainsTheRating) {
    Show(StatsData{});
    Press(WindowType::STATS, "OnRatingInfoClick");
    ASSERT_TRUE(IsOpen(WindowType::RATING_INFO));
    EXPECT_NE(TextIn(WindowType::RATING_INFO, "Text").find("1400"), std::string::npos);
    // The back key must take away only the window on top, leaving the statistics open beneath it.
    Back();
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::STATS});
}

TEST_F(StatisticsWindow, AnotherPlayersStatisticsShowWhenTheServerAnswers) {
    ServeUserStats();
    ShowFromLeaderboard();
    // No frame has run since the window was shown, so the request must go out during the opening
    // itself. That is why the hook is set first.
    EXPECT_EQ(requestedUid, "4242");
    EXPECT_NE(Part(WindowType::STATS, "LoadingOverlay"), nullptr);
    EXPECT_EQ(TextIn(WindowType::STATS, "Rating"), "Player rating: 1400") << "the own rating stands in";
    reply.SetResult(OtherPlayer("ok"));
    // The finished task needs frames to reach the window; only then is the overlay gone and the
    // panel refilled.
    Frames(2);
    EXPECT_EQ(Part(WindowType::STATS, "LoadingOverlay"), nullptr);
    EXPECT_EQ(TextIn(WindowType::STATS, "AllGames"), "12");
    EXPECT_EQ(TextIn(WindowType::STATS, "WonGames"), "9");
    EXPECT_EQ(TextIn(WindowType::STATS, "Rating"), "Player rating: 1650");
    EXPECT_TRUE(TabOn(0));
    EXPECT_EQ(Part(WindowType::STATS, "OnResetStatsClick"), nullptr);
}

TEST_F(StatisticsWindow, AReplyThatIsNotOkLeavesTheWindowCovered) {
    ServeUserStats();
    ShowFromLeaderboard();
    // The container holds real counts, so it is the status alone that keeps the overlay in place.
    reply.SetResult(OtherPlayer("error"));
    Frames(2);
    EXPECT_NE(Part(WindowType::STATS, "LoadingOverlay"), nullptr);
    EXPECT_TRUE(
        log.Contains("Something wrong in GetStats! Uid = 4242. Please check your internet connection!"));
    Back();
    EXPECT_FALSE(IsOpen(WindowType::STATS)) << "the back key still closes it";
}

TEST_F(StatisticsWindow, AFailedRequestShowsTheErrorWhoseCloseAlsoClosesTheStatistics) {
    ServeUserStats();
    ShowFromLeaderboard();
    onRequestError("timeout");
    // A failed request is played in two steps: the callback brings the message, then the task ends
    // with a null container, which the window has to accept without reading it.
    reply.SetResult(nullptr);
    Frames(2);
    EXPECT_TRUE(log.Contains("LOADING STATS ERROR: timeout"));
    ASSERT_TRUE(IsOpen(WindowType::INFO));
    EXPECT_EQ(PhraseIn(WindowType::INFO, "Text"), "error_loading_stats");
    Press(WindowType::INFO, "OnCloseButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::STATS));
    EXPECT_TRUE(manager->WindowsStack().empty());
}

TEST_F(StatisticsWindow, WithoutAnyWayToFetchThemTheErrorShows) {
    // ServeUserStats is not called here, so the hook is empty and the window must report the error
    // by itself. The error lies above the statistics in the stack.
    ShowFromLeaderboard();
    Frames(1);
    EXPECT_TRUE(IsOpen(WindowType::INFO));
    EXPECT_EQ(manager->WindowsStack(), (std::vector<WindowType>{WindowType::STATS, WindowType::INFO}));
}

TEST_F(StatisticsWindow, AReplyAfterTheWindowClosedTouchesNothing) {
    ServeUserStats();
    ShowFromLeaderboard();
    Press(WindowType::STATS, "OnCloseButtonClick");
    Frames(1);
    ASSERT_FALSE(IsOpen(WindowType::STATS));
    // The callback and the task both outlive the window that asked for them. Neither may log the
    // error or open a window once that one is closed.
    onRequestError("late");
    reply.SetResult(OtherPlayer("ok"));
    Frames(3);
    EXPECT_FALSE(log.Contains("LOADING STATS ERROR"));
    EXPECT_TRUE(manager->WindowsStack().empty());
}

TEST_F(StatisticsWindow, TheTabsCaptionsShareOneSizeInEveryLanguage) {
    Show(StatsData{});
    // English comes twice, so the way back from a longer or shorter set of names is checked too.
    for (const char* language : {"English", "Russian", "Ukrainian", "English"}) {
        Engine::Localization::Current().SetCurrentLanguage(language);
        Frames(1);
        std::vector<float> sizes;
        for (Engine::Text* caption :
             Part(WindowType::STATS, "Difficulty")->GetComponentsInChildren<Engine::Text>(true))
            sizes.push_back(caption->ResolvedFontSize());
        // An ASSERT, because sizes.front() below must not be called on an empty vector.
        ASSERT_EQ(sizes.size(), 10u) << "both faces of five tabs";
        for (float size : sizes)
            EXPECT_EQ(size, sizes.front()) << language;
        EXPECT_GT(sizes.front(), 24.0f) << language << ": no smaller than the longest name needs";
    }
}
