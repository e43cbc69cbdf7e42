// The game without a touch screen: a player with only a keyboard from the first start to a
// finished game in both layouts, where the drop pointer starts, and a mouse that aims over the
// board before it clicks.
#include <gtest/gtest.h>

#include <string>

#include "app/game_scenario.h"

using namespace DravikGame;
using Json = nlohmann::ordered_json;

namespace {

// Drives the headless app through script lines for keys, hovers and taps, and checks the result in
// the windows, the focus, the drop pointer and the rules engine's field. The first fixture starts
// on a first run and plays a whole game by keyboard, once per layout. The second loads a ready
// game, then checks where the pointer starts, follows the mouse and stays put. Both alternate
// input with WaitForTurn, because a drop has to settle before the field or the pointer can be
// judged. Columns are counted from the left of the screen, starting at 0.
class KeyboardOnly : public DravikTest::GameScenario, public ::testing::WithParamInterface<App::Variant> {
protected:
    KeyboardOnly() : GameScenario(GetParam(), Start::FirstRun) {}

    std::string Focused() {
        const Json focus = State()["focus"];
        return focus.is_null() ? "<none>" : focus["name"].get<std::string>();
    }
};

}  // namespace

TEST_P(KeyboardOnly, FromTheFirstStartToAFinishedGameAndOnToTheNext) {
    ASSERT_TRUE(ready);
    Load();
    ASSERT_EQ(TopWindow(), "TUTORIAL");
    // The bound of 10 ends the loop if Return stops turning pages; the assertion after it then
    // reports the window left open.
    for (int page = 0; page < 10 && TopWindow() == "TUTORIAL"; ++page)
        Run("key return");
    ASSERT_EQ(TopWindow(), "") << "Return turns the pages and closes the last one";
    EXPECT_EQ(State()["focus"], Json::parse(R"({"name": "OnMenuClick", "shown": true})"))
        << "the invitation's button, with the ring since keys are in use";

    Run("key return");
    ASSERT_EQ(TopWindow(), "MENU");
    Run("key return");
    ASSERT_EQ(TopWindow(), "AI_SELECT");
    Run("key return");
    ASSERT_EQ(TopWindow(), "");
    ASSERT_TRUE(Game().Session().IsRunning());
    EXPECT_EQ(Focused(), "Board");

    // The digits drop straight into their column; Return where the pointer waits.
    bool byDigit = true;
    // The loop ends when a result window opens, and after 42 of the player's moves at the latest.
    // The flag flips each round so that both ways of dropping get used.
    for (int move = 0; move < 42 && TopWindow().empty(); ++move, byDigit = !byDigit) {
        ASSERT_TRUE(WaitForTurn(8)) << "the game stalled";
        // The wait can also end with the game over, and a key sent now would go to the result
        // window instead of the board.
        if (!TopWindow().empty()) break;
        const int column = FreeColumn();
        // Return drops wherever the pointer waits, so it is used only when that is the free
        // column; otherwise a digit is pressed even on a Return round. Digits count from 1: column
        // 0 is "key 1", column 6 is "key 7".
        if (byDigit || column != Game().LastCellID())
            Run("key " + std::to_string(column + 1));
        else
            Run("key return");
    }
    // The result window may open some frames after the last drop, so frames run until it shows,
    // 200 at most.
    for (int frame = 0; frame < 200 && TopWindow().empty(); ++frame)
        Run("frames 1");
    // Only the prefix is compared, since the test does not steer who wins.
    ASSERT_TRUE(TopWindow().starts_with("RES_")) << TopWindow();
    EXPECT_EQ(Focused(), "OnNewGameButtonClick");
    Run("key return");
    EXPECT_EQ(TopWindow(), "MENU") << "the next game's setup";
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, KeyboardOnly,
                         ::testing::Values(App::Variant::Mobile, App::Variant::Web), [](const auto& test) {
                             return test.param == App::Variant::Mobile ? "Portrait" : "Landscape";
                         });

namespace {

struct Aiming : DravikTest::GameScenario {
    // The rules engine's cell of the bottom row under a screen column.
    DravikCore::CellType Bottom(int screenColumn) {
        // The engine counts columns from the other side: screen column 0 is its 6, 2 is its 4, and
        // 3 is 3 in both.
        return Game().Session().Rules().GameField()[0][6 - screenColumn];
    }
};

}  // namespace

TEST_F(Aiming, AGameStartsOverTheMiddleColumnAndThePointerWaitsOverTheColumnPlayedLast) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    ASSERT_TRUE(WaitForTurn());
    Run("key return");
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(Bottom(3), DravikCore::CellType::PLAYER_1) << "the first drop goes into the middle";
    Run("key left");  // shows the pointer where it waits
    Run("key left");
    Run("key return");
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(Bottom(2), DravikCore::CellType::PLAYER_2);
    Run("key return");
    ASSERT_TRUE(WaitForTurn());
    // Screen column 2 is engine column 4, and its bottom cell was filled by the drop before, so
    // this disc lies in row 1.
    EXPECT_EQ(Game().Session().Rules().GameField()[1][4], DravikCore::CellType::PLAYER_1)
        << "the next player starts where the last disc went";

    // A new game starts over the middle again.
    Run("press OnMenuClick");
    Run("press PAUSE/OnOKButtonClick");
    Run("press ALERT/OnOKButtonClick");
    for (int frame = 0; frame < 200 && TopWindow() != "RES_HUMAN"; ++frame)
        Run("frames 1");
    ASSERT_EQ(TopWindow(), "RES_HUMAN");
    Run("press RES_HUMAN/OnNewGameButtonClick");
    Run("press MENU/OnOKButtonClick");
    Run("press PLAYER_SELECT/OnOKButtonClick");
    ASSERT_TRUE(WaitForTurn());
    Run("key return");
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(Bottom(3), DravikCore::CellType::PLAYER_1);
}

TEST_F(Aiming, TheMouseMovesThePointerOverTheBoardWithoutAPressAndAClickDropsThere) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    ASSERT_TRUE(WaitForTurn());
    // None of these is the middle column, where the pointer starts, and no two neighbours are
    // equal, so each hover has to move it.
    for (int column : {5, 1, 6}) {
        Run("hover " + ColumnPoint(column));
        EXPECT_TRUE(Game().Pointer()->IsActive());
        EXPECT_EQ(Game().LastCellID(), column);
    }
    const auto pointerX = [this] { return Game().Pointer()->GetTransform().LocalPosition().x; };
    Run("hover " + ColumnPoint(5, 0.4f));
    const float x = pointerX();
    Run("hover " + ColumnPoint(5, 0.7f));
    // The comparison is exact, which holds only if the pointer snaps to the column instead of
    // following the mouse.
    EXPECT_EQ(pointerX(), x) << "the pointer rests over the column wherever the mouse is in it";
    // One step right and one back, 5 to 6 to 5, makes the keyboard place the pointer over the same
    // column.
    Run("key right");
    Run("key left");
    EXPECT_EQ(pointerX(), x) << "where the keyboard puts it";

    Run("hover " + ColumnPoint(0, 0.1f));
    EXPECT_FALSE(Game().Pointer()->IsActive()) << "beside the columns a click drops nothing";
    EXPECT_EQ(Discs(), 0) << "moving drops nothing";

    Run("hover " + ColumnPoint(4));
    Run("tap " + ColumnPoint(4));
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(Bottom(4), DravikCore::CellType::PLAYER_1);

    Run("press OnMenuClick");
    Run("hover " + ColumnPoint(2));
    EXPECT_EQ(Game().LastCellID(), 4) << "a window over the board takes the mouse";
}

TEST_F(Aiming, TheMouseLeavesThePointerAloneWhileTheComputerMoves) {
    ASSERT_TRUE(ready);
    Load();
    StartVsComputer(0, true);
    ASSERT_TRUE(WaitForTurn());
    Run("tap " + ColumnPoint(3));
    // Two frames let the tap take effect but leave the computer's reply outstanding; the assertion
    // on the blocked field proves that the hover comes at that moment.
    Run("frames 2");
    ASSERT_TRUE(Game().Session().FieldBlocked());
    Run("hover " + ColumnPoint(6));
    EXPECT_EQ(Game().LastCellID(), 3);
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(Discs(), 2);
    Run("hover " + ColumnPoint(6));
    EXPECT_EQ(Game().LastCellID(), 6) << "the player's turn again";
}
