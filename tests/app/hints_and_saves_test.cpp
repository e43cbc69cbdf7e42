// Hints and cancels with their counters, the second attempt after a loss, and the unfinished game
// saved when the app loses the focus and offered at the next start.
#include <gtest/gtest.h>

#include "app/game_scenario.h"
#include "game/board/base_field_cell.h"
#include "model/utils/text_format.h"
#include "support/temp_dir.h"

using namespace DravikGame;
using Json = nlohmann::ordered_json;

namespace {

struct HintsAndSaves : DravikTest::GameScenario {
    // A game against the computer at the easiest level in which the human moved `moves` times and
    // the computer answered each.
    void HumanFirstGame(int moves, int hints = 3, int cancels = 3) {
        Load();
        Data().HintCount = hints;
        Data().RevertCount = cancels;
        StartVsComputer(0, true);
        for (int i = 0; i < moves; ++i)
            Play({FreeColumn()});
        ASSERT_TRUE(WaitForTurn());
    }
    // Leaves the game unfinished as a game with no free cell left is saved, and starts the app
    // again with it offered.
    void SaveAsAFullBoardAndRestart() {
        Run("focus lost");
        std::string text = DravikTest::ReadFile(data / "currGame.dat");
        const auto flag = text.find("\"od\":false");
        ASSERT_NE(flag, std::string::npos);
        text.replace(flag, 10, "\"od\":true");
        DravikTest::WriteFile(data / "currGame.dat", text);
        Restart();
        Load();
        ASSERT_EQ(TopWindow(), "SAVE_FOUND");
    }
    // Against the master, the leftmost free column every move, until the master's winning disc is
    // in; then, unless `whileTheDiscFalls`, until it has landed and its line shows.
    void PlayUntilTheMasterEndsTheGame(bool whileTheDiscFalls) {
        while (!Game().Session().GameEnded()) {
            if (Game().Session().IsRunning() && !Game().Session().FieldBlocked() &&
                !Game().Pointer()->IsDropping()) {
                for (int column = 0; column < 7; ++column)
                    if (Game().Session().Rules().FindStepRow(6 - column) != -1) {
                        TapColumn(column);
                        break;
                    }
            }
            ASSERT_LT(Game().Session().TotalMoves(), 42) << "the master did not win";
            Run("frames 1");
        }
        if (whileTheDiscFalls) return;
        while (Game().Session().IsRunning())
            Run("frames 1");
        Run("wait 1");
    }
};

}  // namespace

TEST_F(HintsAndSaves, TheLastHintMarksTheCellsAndTheButtonWaitsForTheComputer) {
    ASSERT_TRUE(ready);
    HumanFirstGame(0, 1);
    EXPECT_FALSE(State()["hintInteractable"].get<bool>()) << "no hint before the second move";
    Play({FreeColumn()});
    ASSERT_TRUE(WaitForTurn());
    ASSERT_TRUE(State()["hintInteractable"].get<bool>());
    Run("press OnHintClick");
    const Json state = State();
    EXPECT_EQ(state["HintCount"], 0);
    EXPECT_EQ(Game().Screen().hintCountText->GetText(), "0");
    EXPECT_FALSE(state["hintInteractable"].get<bool>());
    EXPECT_EQ(state["sounds"], Json::array()) << "a hint makes no sound";
    ASSERT_FALSE(Game().Session().Rules().GetHintMoves().empty());
    EXPECT_EQ(state["hintCells"].size(), Game().Session().Rules().GetHintMoves().size());
    for (const auto& cell : Game().Session().Rules().GetHintMoves())
        EXPECT_NE(
            std::find(state["hintCells"].begin(), state["hintCells"].end(), Json::array({cell.r, cell.c})),
            state["hintCells"].end());
    EXPECT_EQ(state["analytics"][0]["name"], "hint_click_android");

    // Aiming over the columns highlights them in turn and leaves the marks where they are.
    Game().OnPinMoveStart({0.5f * Game().CellWidth(), 0});
    for (int step = 0; step < 7 * 10; ++step)
        Game().OnPinMove({Game().CellWidth() / 10, 0});
    EXPECT_EQ(State()["hintCells"], state["hintCells"]);

    // The marks go with the human's next disc; the button comes back with the computer's answer.
    Play({FreeColumn()});
    Run("wait 0.45");
    EXPECT_EQ(State()["hintCells"], Json::array());
    ASSERT_TRUE(WaitForTurn());
    EXPECT_TRUE(State()["hintInteractable"].get<bool>());

    // With the counter empty a phone offers the store, with the game paused meanwhile.
    Run("press OnHintClick");
    EXPECT_TRUE(Game().Session().IsPaused());
    EXPECT_FALSE(Game().Session().IsRunning());
    const Json store = State();
    EXPECT_EQ(store["HintCount"], 0);
    EXPECT_EQ(store["windows"], Json::array({"STORE"}));
}

TEST_F(HintsAndSaves, ACancelTakesBackTheLastPairOfMovesAndKeepsTheClocks) {
    ASSERT_TRUE(ready);
    HumanFirstGame(1, 3, 1);
    EXPECT_FALSE(State()["revertInteractable"].get<bool>()) << "no cancel before the third move";
    Play({FreeColumn()});
    ASSERT_TRUE(WaitForTurn());
    Run("press OnHintClick");
    ASSERT_TRUE(State()["revertInteractable"].get<bool>());
    const float clockOne = Game().Session().PlayerOneGameTime(),
                clockTwo = Game().Session().PlayerTwoGameTime();
    Run("press OnRevertClick");
    const Json state = State();
    EXPECT_EQ(Discs(), 2);
    EXPECT_EQ(state["playerOneMoves"], 1);
    EXPECT_EQ(state["playerTwoMoves"], 1);
    EXPECT_EQ(state["RevertCount"], 0);
    EXPECT_EQ(state["sounds"], Json::array({"revert"}));
    EXPECT_TRUE(state["hintInteractable"].get<bool>()) << "a new hint may be taken";
    EXPECT_EQ(state["hintCells"], Json::array()) << "the marks of the position taken back are gone";
    EXPECT_GE(Game().Session().PlayerOneGameTime(), clockOne) << "the clocks are not turned back";
    EXPECT_FLOAT_EQ(Game().Session().PlayerTwoGameTime(), clockTwo);
    EXPECT_TRUE(Game().Session().IsBlack());
    EXPECT_FALSE(Game().Session().FieldBlocked());
    // The two discs taken back rise out of the board and are gone.
    auto lifted = [this] {
        int count = 0;
        Game().Cells().ForEach([&count](BaseFieldCell& cell) {
            if (const auto* disc = cell.gameObject().FindChild("LiftedDisc"); disc && !disc->IsDestroyed())
                ++count;
        });
        return count;
    };
    EXPECT_EQ(lifted(), 2);
    Run("wait 0.5");
    EXPECT_EQ(lifted(), 0);

    Play({FreeColumn()});
    ASSERT_TRUE(WaitForTurn());
    Run("press OnRevertClick");
    EXPECT_TRUE(Game().Session().IsPaused()) << "an empty counter leads to the store";
    EXPECT_EQ(Discs(), 4);
}

TEST_F(HintsAndSaves, TheSecondAttemptTakesTheLostGameBackToTheHumansMove) {
    ASSERT_TRUE(ready);
    Load();
    StartVsComputer(3, true);
    const DravikModel::PlayersPair before = *Data().CurrGameSettings()->Players;
    ASSERT_NO_FATAL_FAILURE(PlayTheLeftmostColumnsUntilTheMasterWins());
    EXPECT_EQ(Data().CurrGameSettings()->Players->PlayerTwoScore, before.PlayerTwoScore + 1);
    const int discs = Discs();
    const int played = Data().GamePlayed;
    const float time = Game().Session().PlayerOneGameTime() + Game().Session().PlayerTwoGameTime();
    const int rating = Data().PlayerRating, points = Data().LastPts;
    ASSERT_LT(points, 0);

    // A copy: the callback hides the window whose data holds it.
    const auto watched = OpenedData<UI::LoseData>().watchedCb;
    ASSERT_TRUE(watched);
    watched();
    Run("frames 1");
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(Discs(), discs - 2);
    EXPECT_EQ(Data().GamePlayed, played - 1);
    EXPECT_EQ(Data().CurrGameSettings()->Players->PlayerTwoScore, before.PlayerTwoScore)
        << "the score as before";
    EXPECT_EQ(Stats(3).GameLoseCount, 0);
    EXPECT_EQ(Data().PlayerRating, rating - points);
    EXPECT_TRUE(Game().Session().IsRunning());
    EXPECT_FALSE(Game().Session().FieldBlocked()) << "the human is to move";
    EXPECT_EQ(Game().Screen().winLine->winLineImage.get(), nullptr);
    Run("wait 1");
    EXPECT_GT(Game().Session().PlayerOneGameTime() + Game().Session().PlayerTwoGameTime(), time + 0.9f)
        << "the clocks continue";

    // The game goes on and can end again, and that end is recorded anew.
    TapColumn(FreeColumn());
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(Discs(), discs);
}

TEST_F(HintsAndSaves, AGameLeftWhileTheComputerThinksIsContinuedAfterARestart) {
    ASSERT_TRUE(ready);
    HumanFirstGame(1);
    Play({FreeColumn()});
    Run("wait 0.45");  // the computer is to move
    ASSERT_EQ(Discs(), 3);
    const float clockOne = Game().Session().PlayerOneGameTime(),
                clockTwo = Game().Session().PlayerTwoGameTime();
    Run("focus lost");
    EXPECT_NE(DravikTest::ReadFile(data / "currGame.dat").find("\"isSaved\":true"), std::string::npos);

    Restart();
    Load();
    ASSERT_EQ(TopWindow(), "SAVE_FOUND");
    EXPECT_EQ(WindowData("isDraw"), "False");
    Run("press SAVE_FOUND/OnOKButtonClick");
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(Discs(), 3);
    EXPECT_FLOAT_EQ(Game().Session().PlayerOneGameTime(), clockOne);
    EXPECT_NEAR(Game().Session().PlayerTwoGameTime(), clockTwo, 0.02f);
    EXPECT_EQ(Game().Session().PlayerOneMoves(), 2);
    EXPECT_EQ(Game().Session().PlayerTwoMoves(), 1);
    EXPECT_TRUE(Game().Session().FieldBlocked()) << "the computer moves first";
    EXPECT_EQ(Game().Screen().playerTwoTimeTxt->GetText(),
              Utils::GetTimeAsStringFormatted(Game().Session().PlayerTwoGameTime()));
    Run("wait 1.6");
    EXPECT_EQ(Discs(), 4);
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(Stats(0).GameCount, 1) << "a continued game is not counted again";
}

TEST_F(HintsAndSaves, HintAndCancelAreOfferedInAContinuedGameAndOnTheFirstTurnMovingSecond) {
    ASSERT_TRUE(ready);
    HumanFirstGame(2);
    Run("focus lost");
    Restart();
    Load();
    Run("press SAVE_FOUND/OnOKButtonClick");
    ASSERT_TRUE(WaitForTurn());
    Json state = State();
    EXPECT_EQ(state["HintCount"], 3);
    EXPECT_TRUE(state["hintInteractable"].get<bool>());
    EXPECT_TRUE(state["revertInteractable"].get<bool>());

    Run("press OnMenuClick");
    Run("press PAUSE/OnOKButtonClick");
    Run("press ALERT/OnOKButtonClick");
    Run("press RES_LOSE_VS_AI/OnNewGameButtonClick");
    Run("press MENU/OnEnemyToggleClick(true)");
    Run("press MENU/OnColorToggleClick(true)");
    Run("press MENU/OnOKButtonClick");
    Run("press AI_SELECT/OnDifficultyClick(0)");
    ASSERT_TRUE(WaitForTurn());
    ASSERT_EQ(Discs(), 1);
    state = State();
    EXPECT_TRUE(state["hintInteractable"].get<bool>()) << "the computer's opening move has its hint";
    EXPECT_FALSE(state["revertInteractable"].get<bool>()) << "no pair of moves to take back yet";
    Run("press OnHintClick");
    EXPECT_FALSE(State()["hintCells"].empty());
}

TEST_F(HintsAndSaves, GivingUpTheUnfinishedGameRecordsOneLossAndNoReturnsToTheOffer) {
    ASSERT_TRUE(ready);
    HumanFirstGame(2);
    Run("focus lost");
    Restart();
    Load();
    ASSERT_EQ(TopWindow(), "SAVE_FOUND");
    Run("press SAVE_FOUND/OnCloseButtonClick");
    ASSERT_EQ(TopWindow(), "ALERT");
    Run("press ALERT/OnCloseButtonClick");
    EXPECT_EQ(TopWindow(), "SAVE_FOUND") << "no returns to the offered game";
    EXPECT_EQ(Discs(), 0);

    Restart();
    Load();
    ASSERT_EQ(TopWindow(), "SAVE_FOUND") << "the same game is offered again";
    Run("press SAVE_FOUND/OnCloseButtonClick");
    Run("press ALERT/OnOKButtonClick");
    ASSERT_EQ(TopWindow(), "RES_LOSE_VS_AI");
    EXPECT_EQ(WindowData("withSecondAttempt"), "False");
    EXPECT_EQ(WindowData("moves"), "4") << "the given-up game's moves";
    EXPECT_EQ(Discs(), 4) << "the given-up game shows under its result";
    EXPECT_EQ(Stats(0).GameLoseCount, 1) << "one loss, however many displays";
    EXPECT_EQ(WindowData("rating"), std::to_string(Data().PlayerRating));
    EXPECT_NE(WindowData("points"), "0");

    Restart();
    Load();
    EXPECT_EQ(TopWindow(), "") << "an ended game is not offered again";
    EXPECT_EQ(Stats(0).GameLoseCount, 1);
}

namespace {

// When the app goes away after the master's winning disc: while the disc still falls, or in the
// 2.25 s before the result window, by losing the focus or by quitting outright.
struct LeftAfterTheEnd {
    const char* name;
    bool whileTheDiscFalls;
    const char* leave;  // a script line, or "" to quit without one
};
void PrintTo(const LeftAfterTheEnd& c, std::ostream* os) {
    *os << c.name;
}

class AFinishedGame : public HintsAndSaves, public ::testing::WithParamInterface<LeftAfterTheEnd> {};

}  // namespace

TEST_P(AFinishedGame, IsNeverOfferedAsUnfinishedAndItsLossCountsOnce) {
    ASSERT_TRUE(ready);
    Load();
    StartVsComputer(3, true);
    Play({0, 0});
    // An unfinished game is on the disk from an earlier focus loss.
    Run("focus lost");
    Run("focus gained");
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheMasterEndsTheGame(GetParam().whileTheDiscFalls));
    ASSERT_EQ(TopWindow(), "") << "the result window is not open yet";
    if (*GetParam().leave) Run(GetParam().leave);

    Restart();
    Load();
    EXPECT_EQ(TopWindow(), "") << "the ended game is not offered";
    EXPECT_EQ(Stats(3).GameCount, 1);
    EXPECT_EQ(Stats(3).GameLoseCount, 1) << "the loss is recorded once";
    EXPECT_LT(Data().PlayerRating, GData::INITIAL_RATING);
}

INSTANTIATE_TEST_SUITE_P(
    LeftAfterTheEnd, AFinishedGame,
    ::testing::Values(LeftAfterTheEnd{"FocusLostWhileTheDiscFalls", true, "focus lost"},
                      LeftAfterTheEnd{"QuitWhileTheDiscFalls", true, ""},
                      LeftAfterTheEnd{"FocusLostBeforeTheResultWindow", false, "focus lost"},
                      LeftAfterTheEnd{"QuitBeforeTheResultWindow", false, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HintsAndSaves, ALossRecordedBeforeItsWindowIsShownWithItsFiguresAndCanStillBeTakenBack) {
    ASSERT_TRUE(ready);
    Load();
    StartVsComputer(3, true);
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheMasterEndsTheGame(false));
    Run("focus lost");
    Run("focus gained");
    Run("wait 2.5");
    ASSERT_EQ(TopWindow(), "RES_LOSE_VS_AI");
    EXPECT_EQ(Stats(3).GameLoseCount, 1);
    EXPECT_EQ(WindowData("rating"), std::to_string(Data().PlayerRating));
    EXPECT_EQ(WindowData("points"), std::to_string(Data().LastPts));
    EXPECT_EQ(WindowData("time"), Utils::GetTimeAsStringFormatted(Stats(3).AllTime));

    const auto watched = OpenedData<UI::LoseData>().watchedCb;
    ASSERT_TRUE(watched);
    watched();
    EXPECT_EQ(Stats(3).GameLoseCount, 0);
    EXPECT_EQ(Data().PlayerRating, GData::INITIAL_RATING);
}

TEST_F(HintsAndSaves, AFullBoardSavedGameEndsAsOneDraw) {
    ASSERT_TRUE(ready);
    HumanFirstGame(1);
    SaveAsAFullBoardAndRestart();
    EXPECT_EQ(WindowData("isDraw"), "True");
    Run("press SAVE_FOUND/OnCloseButtonClick");
    ASSERT_EQ(TopWindow(), "RES_DRAW");
    EXPECT_EQ(WindowData("withStatsBtn"), "True");
    EXPECT_EQ(Stats(0).GameDrawCount, 1);
}

TEST_F(HintsAndSaves, TheDrawButtonOfThePauseEndsTheGameAtOnce) {
    ASSERT_TRUE(ready);
    HumanFirstGame(1);
    SaveAsAFullBoardAndRestart();
    Run("press SAVE_FOUND/OnOKButtonClick");
    // The pause window offers the draw when no free cell is left.
    ASSERT_TRUE(Game().Session().OnlyDraw());
    Run("press OnMenuClick");
    Run("press PAUSE/OnDrawButtonClick");
    ASSERT_EQ(TopWindow(), "RES_DRAW");
    EXPECT_EQ(Stats(0).GameDrawCount, 1);
    EXPECT_FALSE(Game().Session().IsRunning());
}

TEST_F(HintsAndSaves, OnlyARunningGameIsSavedAtAFocusLoss) {
    ASSERT_TRUE(ready);
    Load();
    Run("focus lost");
    EXPECT_EQ(DravikTest::ReadFile(data / "currGame.dat").find("\"isSaved\":true"), std::string::npos);
    EXPECT_NE(DravikTest::ReadFile(data / "save.dat"), "") << "the player's data is saved all the same";
    Restart();
    Load();
    EXPECT_EQ(TopWindow(), "");
}

namespace {
struct SocialNetworkSaves : DravikTest::GameScenario {
    SocialNetworkSaves() : DravikTest::GameScenario(Variant::VK) {}
};
}  // namespace

TEST_F(SocialNetworkSaves, AFocusLossInsideASocialNetworkSavesNothing) {
    ASSERT_TRUE(ready);
    // Without a host page no profile comes: the data wait runs out and a fresh player goes on.
    Run("wait 33");
    Windows().HideWindow(WindowType::TUTORIAL);  // a fresh player's first run
    Run("press INFO/OnCloseButtonClick");        // the data did not load
    StartVsComputer(0, true);
    Play({3});
    ASSERT_TRUE(WaitForTurn());
    std::filesystem::remove(data / "currGame.dat");
    Run("focus lost");
    EXPECT_FALSE(std::filesystem::exists(data / "currGame.dat"));
}

namespace {

// The plain browser, whose page may be reloaded or closed at any moment without losing the focus.
struct PlainWebSaves : DravikTest::GameScenario {
    PlainWebSaves() : GameScenario(Variant::Web) {}

    // The page is reloaded, with nothing saved on its way out, and the game offered is continued.
    void ReloadAndContinue() {
        Data().WaitForSaves();
        Restart();
        Load();
        ASSERT_EQ(TopWindow(), "SAVE_FOUND");
        Run("press SAVE_FOUND/OnOKButtonClick");
    }
};

}  // namespace

TEST_F(PlainWebSaves, AReloadAtAnyMomentOffersTheGameAsItStoodAfterTheLastMove) {
    ASSERT_TRUE(ready);
    Load();
    StartVsComputer(0, true);
    Play({3, 2});
    ASSERT_TRUE(WaitForTurn());
    ASSERT_EQ(Discs(), 4);
    // Reloaded while the human's third disc still falls.
    TapColumn(FreeColumn());
    ASSERT_EQ(Discs(), 5);
    ASSERT_NO_FATAL_FAILURE(ReloadAndContinue());
    EXPECT_EQ(Discs(), 5);
    EXPECT_EQ(Game().Session().PlayerOneMoves(), 3);
    EXPECT_EQ(Game().Session().PlayerTwoMoves(), 2);
    // The computer answers the restored move, and that answer is kept too.
    ASSERT_TRUE(WaitForTurn());
    ASSERT_EQ(Discs(), 6);
    ASSERT_NO_FATAL_FAILURE(ReloadAndContinue());
    EXPECT_EQ(Discs(), 6);
}
