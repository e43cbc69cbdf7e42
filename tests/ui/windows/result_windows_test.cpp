/*
 * Result windows are shown here with fixed figures, or reached by playing a real game to its end,
 * and then left through each of their buttons. Opening one already has effects: it counts the
 * game, plays a sound and lets the ads manager check for a promotion. The buttons lead on to
 * saving, replay, review, statistics, rematch, the menu and the second attempt, and the checks
 * read the session, the stored data, the reported events and the window stack. Because those
 * records build up within a test, loops clear them or compare with a value taken before the step.
 */
#include <gtest/gtest.h>

#include "engine/toolkit/localization/localization.h"
#include "game_window_fixture.h"
#include "ui/windows/history/history_view_screen.h"
#include "ui/windows/results/win_particles_script.h"

using namespace DravikGame::UI;
using DravikModel::DifficultyLevel;

namespace {

// Adds canned results and a simple way of playing to the game fixture. The canned results need no
// finished game, so a test calls StartGame itself when it checks what a window does to the session
// or the history.
class ResultWindows : public DravikTest::GameWindowTest {
protected:
    static ResultFigures Figures() { return {.time = "01:24", .moves = 21, .rating = 1415, .points = 15}; }
    // The window of the type with the figures above, at the experienced level or won by Ann.
    static WindowConfig Result(WindowType type) {
        // Each result window takes its own data type, so the type picks the struct. Any type not
        // listed falls into the default and gets the human result, so a new result window needs
        // its own case here.
        switch (type) {
            case WindowType::RES_WIN_VS_AI:
                return WinData{.figures = Figures(), .difficulty = "experienced"};
            case WindowType::RES_LOSE_VS_AI:
                return Lose();
            case WindowType::RES_DRAW:
                return DrawData{.figures = Figures()};
            default:
                return HumanResultData{.figures = Figures(), .name = "Ann"};
        }
    }
    // Kept apart from Result because the second attempt tests change fields of LoseData, such as
    // withSecondAttempt and watchedCb, before they show it.
    static LoseData Lose() { return {.figures = Figures(), .difficulty = "experienced"}; }
    // Hides the windows through the manager, because the back key does not close a result window.
    // The frame at the end separates this round from the next Show.
    void CloseAll() {
        for (WindowType type : manager->OpenWindowsInDrawOrder())
            manager->HideWindow(type);
        Frames(1);
    }
    float CardHeight(WindowType type) const { return Part(type, "Card")->transform().SizeDelta().y; }
    // Plays the columns in turn, skipping full ones, until the game ends.
    void PlayUntilTheEnd() {
        // The limit of 42 rounds keeps the loop finite if the game does not end. The session is
        // asked first, since the game may stop running before the rules are looked at again.
        for (int move = 0; move < 42 && game->Session().IsRunning() && !game->Session().Rules().IsGameEnded();
             ++move) {
            int column = move % DravikGame::BOARD_COLUMNS;
            // A disc in the last row means the column is full, so the search moves one to the
            // right and wraps after the last column. If column 2 is full, the disc goes to 3. The
            // search needs at least one column with room, or it would not stop.
            while (game->Session().Rules().GameField()[DravikGame::BOARD_ROWS - 1][column] !=
                   DravikCore::CellType::EMPTY)
                column = (column + 1) % DravikGame::BOARD_COLUMNS;
            Play({column});
        }
    }
};

const WindowType RESULTS[] = {WindowType::RES_WIN_VS_AI, WindowType::RES_LOSE_VS_AI, WindowType::RES_DRAW,
                              WindowType::RES_HUMAN};

}  // namespace

TEST_F(ResultWindows, EachWindowCountsTheGameSoundsAndWritesItsLines) {
    struct Case {
        WindowType type;
        std::string sound;
        std::string firstLine;
    };
    // The draw row has an empty first line, which makes the loop skip that check. The other rows
    // spell out the full English text, label included.
    const Case cases[] = {{WindowType::RES_WIN_VS_AI, "win", "Level: Experienced"},
                          {WindowType::RES_LOSE_VS_AI, "lose", "Level: Experienced"},
                          {WindowType::RES_DRAW, "draw", ""},
                          {WindowType::RES_HUMAN, "win", "Winner: Ann"}};
    for (const Case& c : cases) {
        const int played = Data().GamePlayed;
        // Throws away the sounds recorded so far, so that the check below sees just the sound of
        // this window opening.
        sounds->TakeNames();
        Show(Result(c.type));
        const std::string name = WindowTypeName(c.type);
        EXPECT_EQ(Data().GamePlayed, played + 1) << name;
        EXPECT_EQ(ads.promoChecks, 1) << name << ": the ads manager may show a promotion";
        EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{c.sound}) << name;
        if (!c.firstLine.empty()) {
            EXPECT_EQ(TextIn(c.type, "FirstLine"), c.firstLine) << name;
        }
        EXPECT_EQ(TextIn(c.type, "Time"), "Time: 01:24") << name;
        EXPECT_EQ(TextIn(c.type, "Moves"), "Moves: 21") << name;
        Back();
        EXPECT_TRUE(IsOpen(c.type)) << name << ": the back key never closes a result window";
        // The counter is compared with 1 in each pass, so it has to go back to zero before the
        // next window opens.
        ads.promoChecks = 0;
        CloseAll();
    }
}

TEST_F(ResultWindows, TheRatingLineShowsThePointsWithTheirSign) {
    struct Case {
        int points;
        std::string line;
    };
    // The three rows cover the sign cases: a gain gets a written plus, zero gets no sign, and a
    // loss carries the minus of the number itself.
    for (const Case& c :
         {Case{15, "Rating: 1415 (+15)"}, Case{0, "Rating: 1415 (0)"}, Case{-8, "Rating: 1415 (-8)"}}) {
        WinData win{.figures = Figures(), .difficulty = "experienced"};
        win.figures.points = c.points;
        Show(win);
        EXPECT_EQ(TextIn(WindowType::RES_WIN_VS_AI, "Rating"), c.line);
        CloseAll();
    }
    // The line has two placeholders, the rating and the points. Filling them one after the other
    // would log a missing argument for the second, so the log must hold no such message after
    // three openings.
    EXPECT_EQ(log.Count("has a placeholder without an argument"), 0) << "the line is written with both figures at once";
    // These figures have no rating and no points. A part that is hidden is reported by Part as
    // null, which is how the missing line is recognised.
    Show(DrawData{.figures = {.time = "00:10", .moves = 42}});
    EXPECT_EQ(Part(WindowType::RES_DRAW, "Rating"), nullptr) << "without its figures the line stays hidden";
}

// The difficulty is given as a phrase key, so an open window can translate it again when the
// language changes. A player's name is plain text: the label around it turns from Russian into
// English while the name keeps its letters.
TEST_F(ResultWindows, ChangingTheLanguageRewritesTheDifficultyButNotAName) {
    Show(Result(WindowType::RES_WIN_VS_AI));
    Engine::Localization::Current().SetCurrentLanguage("Russian");
    EXPECT_EQ(TextIn(WindowType::RES_WIN_VS_AI, "FirstLine"), "Уровень: Опытный");
    CloseAll();
    Show(HumanResultData{.figures = Figures(), .name = "Аня"});
    Engine::Localization::Current().SetCurrentLanguage("English");
    EXPECT_EQ(TextIn(WindowType::RES_HUMAN, "FirstLine"), "Winner: Аня");
}

// The first window leaves withStatsBtn at its default and has the button, so the button is shown
// unless the data turns it off. The rating line depends on the figures instead, and the second
// window has none.
TEST_F(ResultWindows, TheDrawWindowShowsTheStatisticsAndRatingOnlyWhenAsked) {
    Show(Result(WindowType::RES_DRAW));
    EXPECT_NE(Part(WindowType::RES_DRAW, "OnStatisticsButtonClick"), nullptr);
    EXPECT_NE(Part(WindowType::RES_DRAW, "Rating"), nullptr);
    CloseAll();
    Show(DrawData{.figures = {.time = "00:10", .moves = 42}, .withStatsBtn = false});
    EXPECT_EQ(Part(WindowType::RES_DRAW, "OnStatisticsButtonClick"), nullptr);
    EXPECT_EQ(Part(WindowType::RES_DRAW, "Rating"), nullptr);
}

TEST_F(ResultWindows, ClosingClearsTheBoard) {
    for (WindowType type : RESULTS) {
        // Every pass starts a new game, because closing the previous window has ended the last
        // one. Without it the check for a stopped session would pass on its own.
        StartGame(true);
        Show(Result(type));
        Press(type, "OnCloseButtonClick");
        EXPECT_FALSE(IsOpen(type)) << WindowTypeName(type);
        EXPECT_FALSE(game->Session().IsRunning()) << WindowTypeName(type);
        // A cleared session reports itself as paused as well as not running, so code that asks
        // only for IsPaused cannot tell a cleared board from a held game.
        EXPECT_TRUE(game->Session().IsPaused()) << WindowTypeName(type);
        Frames(1);
    }
}

TEST_F(ResultWindows, TheCelebratingWindowsThrowConfettiUntilTheyClose) {
    for (WindowType type : {WindowType::RES_WIN_VS_AI, WindowType::RES_HUMAN}) {
        Show(Result(type));
        // The script is found below the window's own object, so the pointer must not be used after
        // the press that closes the window. All that is read from it is read before.
        auto* particles = Window(type)->GetComponentInChildren<DravikGame::WinParticlesScript>();
        ASSERT_NE(particles, nullptr) << WindowTypeName(type);
        EXPECT_TRUE(particles->IsRunning());
        EXPECT_EQ(particles->createdParticles.size(), 20u);
        Press(type, "OnCloseButtonClick");
        EXPECT_EQ(world.FindObject("Confetti"), nullptr) << WindowTypeName(type);
    }
}

// One button has two jobs. The first press saves the game and changes the label to "Watch game",
// and from then on a press opens the saved replay without adding another entry.
TEST_F(ResultWindows, TheSaveButtonSavesOnceAndThenOpensTheReplay) {
    StartGame(true);
    Play({3});
    Show(Result(WindowType::RES_LOSE_VS_AI));
    Press(WindowType::RES_LOSE_VS_AI, "OnSaveToHistoryClick");
    ASSERT_EQ(Data().GameHistory()->GameHistory.size(), 1u);
    // One column was played, yet the save holds two moves: the player's and the computer's reply.
    EXPECT_EQ(Data().GameHistory()->GetLastHistory()->AllMoves.size(), 2u);
    EXPECT_EQ(TextIn(WindowType::RES_LOSE_VS_AI, "OnSaveToHistoryClick"), "Watch game");
    EXPECT_NE(FindEvent("save_history"), nullptr);
    Press(WindowType::RES_LOSE_VS_AI, "OnSaveToHistoryClick");
    EXPECT_EQ(Data().GameHistory()->GameHistory.size(), 1u) << "saved once";
    EXPECT_NE(FindEvent("show_history"), nullptr);
    // The replay of the saved game opens over the result.
    ASSERT_TRUE(IsOpen(WindowType::HISTORY_VIEW));
    EXPECT_EQ(manager->OpenedConfig(WindowType::HISTORY_VIEW)->Get<HistoryViewData>().save,
              Data().GameHistory()->GetLastHistory());
    EXPECT_TRUE(IsOpen(WindowType::RES_LOSE_VS_AI));
}

TEST_F(ResultWindows, ReviewSavesTheGameOnceAndOpensItsReplayReviewing) {
    for (WindowType type : {WindowType::RES_DRAW, WindowType::RES_HUMAN}) {
        SCOPED_TRACE(WindowTypeName(type));
        StartGame(true);
        Play({3});
        // The history carries over from one window type to the next, so the expected size is
        // relative. The first pass goes from 0 to 1 and the second from 1 to 2.
        const std::size_t before = Data().GameHistory()->GameHistory.size();
        Show(Result(type));
        Press(type, "OnReviewClick");
        ASSERT_EQ(Data().GameHistory()->GameHistory.size(), before + 1);
        ASSERT_TRUE(IsOpen(WindowType::HISTORY_VIEW));
        auto* viewer = Popup<HistoryViewScreen>(WindowType::HISTORY_VIEW);
        // The review is spread over frames, so the test runs frames until it is done. The limit of
        // 1000 turns a review that never finishes into a failed assertion below instead of an
        // endless loop.
        for (int frame = 0; frame < 1000 && viewer->IsReviewing(); ++frame)
            Frames(1);
        ASSERT_TRUE(viewer->CurrSave()->Review) << "reviewed as the replay opened";
        EXPECT_EQ(viewer->CurrSave(), Data().GameHistory()->GetLastHistory());
        manager->HideWindow(WindowType::HISTORY_VIEW);
        Frames(1);
        // The result window's card shows again once the replay above it is gone.
        EXPECT_EQ(TextIn(type, "OnSaveToHistoryClick"), "Watch game");
        // Reviewing again must reuse the game saved by the first press, so the history size stays
        // at before + 1.
        Press(type, "OnReviewClick");
        EXPECT_EQ(Data().GameHistory()->GameHistory.size(), before + 1) << "saved once";
        CloseAll();
    }
}

TEST_F(ResultWindows, StatisticsOpenOverTheWindow) {
    Show(Result(WindowType::RES_WIN_VS_AI));
    Press(WindowType::RES_WIN_VS_AI, "OnStatisticsButtonClick");
    EXPECT_NE(FindEvent("show_stats"), nullptr);
    EXPECT_EQ(manager->WindowsStack(),
              (std::vector<WindowType>{WindowType::RES_WIN_VS_AI, WindowType::STATS}));
}

TEST_F(ResultWindows, ARematchKeepsEachNameWithItsPlayer) {
    struct Case {
        bool wasWhite;
        const char* button;
        bool swapped;
        const char* isFirst;
    };
    // The names swap exactly when the player changes sides. Someone who was white moved second, so
    // asking to go first puts them in the other seat and "one" and "two" trade places. Someone who
    // was already first and stays first keeps the names as they were.
    const Case cases[] = {{false, "OnReplay1stButtonClick", false, "true"},
                          {true, "OnReplay1stButtonClick", true, "true"},
                          {false, "OnReplay2ndButtonClick", true, "false"},
                          {true, "OnReplay2ndButtonClick", false, "false"}};
    for (const Case& c : cases) {
        StartGame(true, c.wasWhite);
        Settings().Players->PlayerOneName = "one";
        Settings().Players->PlayerTwoName = "two";
        // Drops the reports of earlier passes. Otherwise FindEvent could return an old rematch
        // report and the isFirst check would read the wrong one.
        events.clear();
        Show(Result(WindowType::RES_WIN_VS_AI));
        Press(WindowType::RES_WIN_VS_AI, c.button);
        const std::string label = std::string(c.button) + (c.wasWhite ? " after white" : " after black");
        EXPECT_EQ(Settings().Players->PlayerOneName, c.swapped ? "two" : "one") << label;
        EXPECT_EQ(Settings().IsWhite, std::string(c.isFirst) == "false") << label;
        const auto* report = FindEvent("game_play_again_ai");
        ASSERT_NE(report, nullptr) << label;
        // Reads the last parameter by position, so isFirst has to remain the final parameter of
        // this report.
        EXPECT_EQ(report->params.back().second, c.isFirst) << label;
        EXPECT_TRUE(game->Session().IsRunning()) << label;
        EXPECT_FALSE(IsOpen(WindowType::RES_WIN_VS_AI)) << label;
        Frames(1);
    }
    // A rematch between two people is reported under its own event name. The seat logic is covered
    // by the table above, so only the report is checked here.
    StartGame(false);
    events.clear();
    Show(Result(WindowType::RES_HUMAN));
    Press(WindowType::RES_HUMAN, "OnReplay2ndButtonClick");
    EXPECT_NE(FindEvent("game_play_again_human"), nullptr);
}

TEST_F(ResultWindows, ANewGameOpensTheMenuWhoseCloseClearsTheBoard) {
    StartGame(true);
    Show(Result(WindowType::RES_WIN_VS_AI));
    Press(WindowType::RES_WIN_VS_AI, "OnNewGameButtonClick");
    // The stack holds the menu alone, so it has replaced the result window rather than opened over
    // it. The finished game is still on the board at this point, and closing the menu is what
    // clears it.
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::MENU});
    EXPECT_TRUE(game->Session().IsRunning()) << "the board stays until the menu closes";
    Back();
    EXPECT_FALSE(IsOpen(WindowType::MENU));
    EXPECT_FALSE(game->Session().IsRunning());
}

TEST_F(ResultWindows, TheSecondAttemptIsOfferedOnlyOnAPhoneWithAVideoReady) {
    struct Case {
        bool withSecondAttempt;
        bool mobile;
        bool videoReady;
        bool offered;
    };
    // The first row meets all three conditions, and each of the others switches off one of them. A
    // missing condition is therefore enough to hide the button.
    const Case cases[] = {{true, true, true, true},
                          {false, true, true, false},
                          {true, false, true, false},
                          {true, true, false, false}};
    float withButton = 0, withoutButton = 0;
    for (const Case& c : cases) {
        device->SetMobilePlatform(c.mobile);
        ads.videoReady = c.videoReady;
        LoseData lose = Lose();
        lose.withSecondAttempt = c.withSecondAttempt;
        Show(lose);
        EXPECT_EQ(Part(WindowType::RES_LOSE_VS_AI, "OnAttemptClick") != nullptr, c.offered)
            << c.withSecondAttempt << c.mobile << c.videoReady;
        (c.offered ? withButton : withoutButton) = CardHeight(WindowType::RES_LOSE_VS_AI);
        CloseAll();
    }
    // Each pass writes the card height into the variable for its outcome, so withoutButton holds
    // the height of the last window shown without the button.
    EXPECT_GT(withButton, withoutButton) << "the card makes room for the button";
}

TEST_F(ResultWindows, AWatchedVideoRunsTheSecondAttemptOnce) {
    ads.videoReady = true;
    int watched = 0;
    LoseData lose = Lose();
    lose.watchedCb = [&] { ++watched; };
    Show(lose);
    Press(WindowType::RES_LOSE_VS_AI, "OnAttemptClick");
    ASSERT_TRUE(ads.reward) << "a rewarded video was asked for";
    EXPECT_TRUE(IsOpen(WindowType::RES_LOSE_VS_AI)) << "until the video is watched";
    // The reward is called twice as an ad provider might do. The first call runs the callback and
    // closes the window, and the second must do nothing although the window is already gone.
    ads.reward();
    ads.reward();
    EXPECT_EQ(watched, 1);
    EXPECT_FALSE(IsOpen(WindowType::RES_LOSE_VS_AI));
    EXPECT_NE(FindEvent("second_chance"), nullptr);
}

TEST_F(ResultWindows, WithoutAVideoTheAttemptExplainsWhy) {
    struct Case {
        bool vk;
        bool scriptsLoaded;
        std::string text;
        Engine::Vector2 size;
    };
    for (const Case& c :
         {Case{false, true, "no_ads", {1000, 400}}, Case{true, false, "free_hint_blocked", {1045, 490}}}) {
        DravikGame::GData::isVK = c.vk;
        // The button is offered only when a video is ready as the window opens. So the video is
        // there for Show and is taken away afterwards where the case needs it gone.
        ads.videoReady = true;
        Show(Result(WindowType::RES_LOSE_VS_AI));
        // No video for the first case; the second has one but must not even ask for it.
        ads.videoReady = c.vk;
        ads.scriptsLoaded = c.scriptsLoaded;
        Press(WindowType::RES_LOSE_VS_AI, "OnAttemptClick");
        // An empty reward callback shows that no video was requested. The explanation opens in the
        // info box, with a size that fits its text.
        EXPECT_FALSE(ads.reward) << c.text;
        ASSERT_TRUE(IsOpen(WindowType::INFO)) << c.text;
        EXPECT_EQ(PhraseIn(WindowType::INFO, "Text"), c.text);
        EXPECT_EQ(Part(WindowType::INFO, "Card")->transform().SizeDelta(), c.size) << c.text;
        CloseAll();
    }
}

// Plays a real loss to the master instead of showing canned data, so the second attempt has a game
// to take back. The video must be ready before the game ends, since the result window decides on
// its button when it opens.
TEST_F(ResultWindows, TheSecondAttemptTakesTheLostGameBackToThePlayersMove) {
    ads.videoReady = true;
    Settings().IsWhite = false;
    Show(AiSelectData{});
    Press(WindowType::AI_SELECT, "OnDifficultyClick(3)");
    PlayUntilTheEnd();
    // The result window comes up some time after the last move, so the clock is run on before
    // looking for it.
    Seconds(2.5f);
    ASSERT_TRUE(IsOpen(WindowType::RES_LOSE_VS_AI))
        << "the master beats a player who fills the columns in turn";
    ASSERT_EQ(Stats(DifficultyLevel::MASTER).GameLoseCount, 1);
    // Taken after the loss was counted. The second attempt must undo that count, so the expected
    // value is one less and the level's losses go from 1 back to 0.
    const int played = Data().GamePlayed;
    Press(WindowType::RES_LOSE_VS_AI, "OnAttemptClick");
    ads.reward();
    EXPECT_FALSE(IsOpen(WindowType::RES_LOSE_VS_AI));
    EXPECT_TRUE(game->Session().IsRunning());
    EXPECT_EQ(Stats(DifficultyLevel::MASTER).GameLoseCount, 0) << "the loss is withdrawn";
    EXPECT_EQ(Data().GamePlayed, played - 1);
    EXPECT_TRUE(game->Session().IsFirstPlayer()) << "the player is to move";
}
