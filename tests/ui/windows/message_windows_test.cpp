/*
 * Presses the buttons of the pause, saved game and rating windows and checks what follows: the
 * windows left on the stack, the statistics, the save on disk and the reported events. Most tests
 * start a game or prepare a saved one, open a window over it and answer the confirmation that
 * giving up raises. The fixture's helpers must run in that order, since the saved game window
 * needs a save to describe. Settings, statistics and the rated flag carry over within a test, so
 * loops reset what the next case depends on.
 */
#include <gtest/gtest.h>

#include "game_window_fixture.h"
#include "model/utils/date_format.h"
#include "model/utils/text_format.h"
#include "ui/windows/messages/rate_game.h"

using namespace DravikGame::UI;
using DravikModel::DifficultyLevel;

namespace {

class MessageWindows : public DravikTest::GameWindowTest {
protected:
    // A game against the computer with one move of each side, saved as the app does when it loses
    // the focus, and the board cleared as after a restart.
    void SaveAnUnfinishedGame(bool onlyDraw, bool againstTheComputer = true) {
        StartGame(againstTheComputer);
        // Against the computer this makes two moves, as the reply follows; between people it is a
        // single move and the second player is left to move.
        Play({3});
        // Losing the focus is what creates the save, so it has to come before the line that
        // changes CurrGameSave.
        world.SendFocus(false);
        // As a game saved with no free cell left.
        Data().CurrGameSave->OnlyDraw = onlyDraw;
        // Both clocks are added up before the board is cleared, to be compared later with the time
        // the windows and statistics take from the save.
        savedTime = game->Session().PlayerOneGameTime() + game->Session().PlayerTwoGameTime();
        game->ClearField();
    }
    void ShowSaveFound() {
        game->ShowPopupIfSaveFound();
        Frames(1);
    }
    // Loads the data folder into a separate object, so the answer comes from what was written and
    // not from the state in memory. It is false both when there is no save and when the save is
    // marked as not saved.
    bool SavedOnDisk() const {
        DravikGame::GData stored{Engine::DataFolder::Current()};
        stored.Load();
        return stored.CurrGameSave && stored.CurrGameSave->isSaved;
    }
    void Answer(const char* button) { Press(WindowType::ALERT, button); }

    float savedTime = 0;
};

}  // namespace

TEST_F(MessageWindows, GivingUpAgainstTheComputerRecordsOneLossAndShowsTheLossWithoutASecondAttempt) {
    // With a video ready, the missing attempt button below cannot be put down to having no ad to
    // show.
    ads.videoReady = true;
    StartGame(true);
    Play({3});
    int resumed = 0;
    Show(PauseData{.closeCb = [&] { ++resumed; }});
    EXPECT_EQ(Part(WindowType::PAUSE, "OnDrawButtonClick"), nullptr) << "the board has free cells";
    Press(WindowType::PAUSE, "OnOKButtonClick");
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Text"), "game_will_be_lost");
    Answer("OnOKButtonClick");
    EXPECT_EQ(Stats().GameLoseCount, 1);
    EXPECT_EQ(Stats().GameCount, 1);
    // The pause and the confirmation are both gone, leaving the result as the single window.
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::RES_LOSE_VS_AI});
    EXPECT_EQ(Part(WindowType::RES_LOSE_VS_AI, "OnAttemptClick"), nullptr);
    EXPECT_EQ(resumed, 0) << "giving up does not resume";
    // The back key neither closes the result nor asks the app to quit.
    Back();
    EXPECT_TRUE(IsOpen(WindowType::RES_LOSE_VS_AI));
    EXPECT_FALSE(Engine::Device::Current().IsQuitRequested()) << "the stack still knows the open window";
}

TEST_F(MessageWindows, GivingUpBetweenPeopleHandsTheGameToTheSideNotToMove) {
    StartGame(false);
    Settings().Players->PlayerOneName = "Black";
    Settings().Players->PlayerTwoName = "White";
    // One move by Black leaves White to move, so it is White who gives up and Black who wins.
    Play({3});
    Show(PauseData{});
    Press(WindowType::PAUSE, "OnOKButtonClick");
    Answer("OnOKButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::PAUSE));
    ASSERT_TRUE(IsOpen(WindowType::RES_HUMAN));
    EXPECT_EQ(TextIn(WindowType::RES_HUMAN, "FirstLine"), "Winner: Black") << "white was to move";
    EXPECT_EQ(Stats().GameLoseCount + Stats().GameWonCount, 0) << "people's games stay out of the statistics";
}

TEST_F(MessageWindows, AnsweringNoToGivingUpGoesBackToThePause) {
    StartGame(true);
    Show(PauseData{});
    Press(WindowType::PAUSE, "OnOKButtonClick");
    // In the confirmation the close button means no: only the alert goes, and nothing is recorded.
    Answer("OnCloseButtonClick");
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::PAUSE});
    EXPECT_EQ(Stats().GameLoseCount, 0);
}

TEST_F(MessageWindows, AFullBoardOffersTheDrawInsteadOfGivingUp) {
    // The board holds just two moves; it counts as full because the OnlyDraw flag set in the save
    // is restored by LoadFromSave.
    SaveAnUnfinishedGame(true);
    game->LoadFromSave();
    ASSERT_TRUE(game->Session().OnlyDraw());
    Show(PauseData{});
    Press(WindowType::PAUSE, "OnOKButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::ALERT)) << "giving up does nothing";
    Press(WindowType::PAUSE, "OnDrawButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::PAUSE));
    EXPECT_EQ(Stats().GameDrawCount, 1);
    ASSERT_TRUE(IsOpen(WindowType::RES_DRAW));
    EXPECT_NE(Part(WindowType::RES_DRAW, "OnStatisticsButtonClick"), nullptr);
}

TEST_F(MessageWindows, ResumingClosesThePauseWithItsCallback) {
    // The close button and the back key must both call the callback exactly once, so each pass
    // starts with its own counter.
    for (bool byKey : {false, true}) {
        int resumed = 0;
        Show(PauseData{.closeCb = [&] { ++resumed; }});
        if (byKey)
            Back();
        else
            Press(WindowType::PAUSE, "OnCloseButtonClick");
        EXPECT_EQ(resumed, 1) << byKey;
        EXPECT_FALSE(IsOpen(WindowType::PAUSE)) << byKey;
    }
}

TEST_F(MessageWindows, TheUnfinishedGameWindowDescribesTheGame) {
    struct Case {
        bool onlyDraw;
        const char* title;
        const char* text;
        const char* cancel;
    };
    // With OnlyDraw the same two buttons stay, but the second one is captioned as a draw instead
    // of giving up. Each pass saves a new game and hides the window at its end, so that the next
    // one opens with the new texts.
    for (const Case& c : {Case{false, "not_ended", "continue_game", "give_up"},
                          Case{true, "not_ended_draw", "ok_draw", "draw_btn"}}) {
        SaveAnUnfinishedGame(c.onlyDraw);
        ShowSaveFound();
        EXPECT_EQ(PhraseIn(WindowType::SAVE_FOUND, "Title"), c.title);
        EXPECT_EQ(PhraseIn(WindowType::SAVE_FOUND, "Text"), c.text);
        EXPECT_EQ(PhraseIn(WindowType::SAVE_FOUND, "OnOKButtonClick"), "continue");
        EXPECT_EQ(PhraseIn(WindowType::SAVE_FOUND, "OnCloseButtonClick"), c.cancel);
        manager->HideWindow(WindowType::SAVE_FOUND);
        Frames(1);
    }
    // Changed after the game was saved, yet the window shows it, so the score comes from the
    // settings and not from the save. A half point is written as 1.5 and a whole score without
    // decimals, giving 1.5:0.
    Settings().Players->PlayerOneScore = 1.5f;
    ShowSaveFound();
    const auto& history = *Data().CurrGameSave->CurrHistory;
    EXPECT_EQ(TextIn(WindowType::SAVE_FOUND, "MatchInfo"),
              "Match " + history.PlayerOneName + " vs " + history.PlayerTwoName + ", score 1.5:0");
    // The moves of both sides are counted together: one by the player and one by the computer.
    EXPECT_EQ(TextIn(WindowType::SAVE_FOUND, "TimeStepsInfo"), "Time: 00:01, moves: 2");
    EXPECT_EQ(TextIn(WindowType::SAVE_FOUND, "DateInfo"),
              "Date: " + DravikGame::Utils::GetDateAsStringFormatted(history.GameDate, "en-US"));
    Back();
    EXPECT_TRUE(IsOpen(WindowType::SAVE_FOUND)) << "one of its buttons must be used";
}

TEST_F(MessageWindows, ContinuingRestoresTheGame) {
    SaveAnUnfinishedGame(false);
    ShowSaveFound();
    Press(WindowType::SAVE_FOUND, "OnOKButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::SAVE_FOUND));
    EXPECT_TRUE(game->Session().IsRunning());
    EXPECT_EQ(game->Session().PlayerOneMoves() + game->Session().PlayerTwoMoves(), 2);
}

TEST_F(MessageWindows, GivingUpTheUnfinishedGameRecordsOneLossAndShowsItsTimeAndMoves) {
    SaveAnUnfinishedGame(false);
    ShowSaveFound();
    // In this window the close button carries the give up caption, so it asks for confirmation
    // instead of just closing.
    Press(WindowType::SAVE_FOUND, "OnCloseButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::SAVE_FOUND));
    Answer("OnOKButtonClick");
    EXPECT_EQ(Stats().GameLoseCount, 1);
    EXPECT_EQ(Stats().GameCount, 1) << "counted when it started, not again";
    EXPECT_FLOAT_EQ(Stats().AllTime, savedTime);
    ASSERT_TRUE(IsOpen(WindowType::RES_LOSE_VS_AI));
    // The board was cleared before the window opened, so the moves and the time shown here can
    // only come from the save.
    const LoseData& lose = manager->OpenedConfig(WindowType::RES_LOSE_VS_AI)->Get<LoseData>();
    EXPECT_EQ(lose.figures.moves, 2);
    EXPECT_EQ(lose.figures.time, DravikGame::Utils::GetTimeAsStringFormatted(savedTime));
    EXPECT_EQ(Part(WindowType::RES_LOSE_VS_AI, "OnAttemptClick"), nullptr);
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::RES_LOSE_VS_AI});
    // The save is withdrawn on disk too, otherwise the lost game would be offered again at the
    // next start.
    EXPECT_FALSE(SavedOnDisk());
}

TEST_F(MessageWindows, AnsweringNoReturnsToTheOfferedGame) {
    SaveAnUnfinishedGame(false);
    ShowSaveFound();
    Press(WindowType::SAVE_FOUND, "OnCloseButtonClick");
    Answer("OnCloseButtonClick");
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::SAVE_FOUND});
    EXPECT_EQ(Stats().GameLoseCount, 0);
    // Until the loss is confirmed the save must survive, so that the game can still be continued,
    // as the next lines do.
    EXPECT_TRUE(SavedOnDisk());
    Press(WindowType::SAVE_FOUND, "OnOKButtonClick");
    EXPECT_TRUE(game->Session().IsRunning());
    EXPECT_EQ(game->Session().TotalMoves(), 2);
}

TEST_F(MessageWindows, GivingUpAnUnfinishedGameBetweenPeopleHandsItToTheSideNotToMove) {
    // Set before the game is saved, because the saved history carries the players' names.
    Settings().Players->PlayerOneName = "Black";
    Settings().Players->PlayerTwoName = "White";
    SaveAnUnfinishedGame(false, false);
    ShowSaveFound();
    Press(WindowType::SAVE_FOUND, "OnCloseButtonClick");
    Answer("OnOKButtonClick");
    ASSERT_TRUE(IsOpen(WindowType::RES_HUMAN));
    EXPECT_EQ(TextIn(WindowType::RES_HUMAN, "FirstLine"), "Winner: Black") << "white was to move";
    // A game between people leaves neither a start nor a result in the statistics, and the rating
    // stays at its initial value.
    EXPECT_EQ(Stats().GameCount + Stats().GameLoseCount + Stats().GameDrawCount, 0);
    EXPECT_EQ(Data().PlayerRating, DravikGame::GData::INITIAL_RATING);
    EXPECT_FALSE(SavedOnDisk());
}

TEST_F(MessageWindows, EndingAFullBoardRecordsOneDraw) {
    SaveAnUnfinishedGame(true);
    ShowSaveFound();
    Press(WindowType::SAVE_FOUND, "OnCloseButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::ALERT)) << "a draw needs no confirmation";
    EXPECT_EQ(Stats().GameDrawCount, 1);
    EXPECT_EQ(Stats().GameCount, 1) << "counted when it started, not again";
    ASSERT_TRUE(IsOpen(WindowType::RES_DRAW));
    EXPECT_NE(Part(WindowType::RES_DRAW, "OnStatisticsButtonClick"), nullptr);
    EXPECT_FALSE(SavedOnDisk());
}

// Later leaves the app unrated, while never and the store button both mark it as rated. Each
// answer closes the window once and reports its own text.
TEST_F(MessageWindows, TheRateAnswersDecideWhetherTheAppCountsAsRated) {
    struct Case {
        const char* button;
        bool rated;
        const char* report;
    };
    for (const Case& c : {Case{"RateLater", false, "Rate later"}, Case{"RateNever", true, "Rate never"},
                          Case{"RateMarket", true, "Opened Google Play"}}) {
        // The flag is never taken back by the window itself, and old events or log lines would
        // satisfy the checks of the next case, so all three are reset for each button.
        Data().IsAppRated = false;
        events.clear();
        log.Clear();
        int closed = 0;
        Show(RateData{.closeCb = [&] { ++closed; }});
        Press(WindowType::RATE, c.button);
        EXPECT_EQ(Data().IsAppRated, c.rated) << c.button;
        EXPECT_EQ(closed, 1) << c.button;
        ASSERT_NE(FindEvent("rate_type"), nullptr) << c.button;
        EXPECT_EQ(FindEvent("rate_type")->params.front().second, c.report);
        // Compares two truths: the store page must be opened by RateMarket and must not be opened
        // by the other two.
        EXPECT_EQ(log.Contains("Open URL: " + RateGame::StorePageUrl()),
                  std::string(c.button) == "RateMarket");
    }
    // The last case left the app rated, and answering later now must not undo that.
    Show(RateData{});
    Press(WindowType::RATE, "RateLater");
    EXPECT_TRUE(Data().IsAppRated) << "once rated, always rated";
    EXPECT_EQ(RateGame::StorePageUrl(), "https://morvanta.com/store/apps/details?id=org.dravik.game");
}

TEST_F(MessageWindows, TheRateWindowCanDoWithoutItsNeverButton) {
    Show(RateData{});
    // The height is copied while the window is open with its never button, as the reference for
    // the shorter card checked after reopening.
    const float full = Part(WindowType::RATE, "Card")->transform().SizeDelta().y;
    EXPECT_NE(Part(WindowType::RATE, "RateNever"), nullptr);
    manager->HideWindow(WindowType::RATE);
    Frames(1);
    Show(RateData{.withoutNeverBtn = true});
    EXPECT_EQ(Part(WindowType::RATE, "RateNever"), nullptr);
    EXPECT_LT(Part(WindowType::RATE, "Card")->transform().SizeDelta().y, full);
}

TEST_F(MessageWindows, TheRateWindowStaysOverWindowsOpenedAfterIt) {
    Show(RateData{});
    manager->ShowWindow(InfoData{});
    // The new window is on top at first; the rating window takes the last place in the drawing
    // order again during the next frame, hence the two checks around Frames(1).
    EXPECT_EQ(manager->OpenWindowsInDrawOrder().back(), WindowType::INFO);
    Frames(1);
    EXPECT_EQ(manager->OpenWindowsInDrawOrder().back(), WindowType::RATE);
}
