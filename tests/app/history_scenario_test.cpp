// Saved games through the headless app: saving from a result window, the replay step by step
// and automatically, and deleting a game for good.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_scenario.h"
#include "game/board/game_field_cell_bw.h"
#include "ui/windows/history/history_list_screen.h"
#include "ui/windows/history/history_view_screen.h"

using namespace DravikGame;
using UI::WindowType;

namespace {

class HistoryScenario : public DravikTest::GameScenario {
protected:
    HistoryScenario() { Load(); }

    // A game between two people that the first player wins with four in a screen column; the
    // result window is open at the end.
    void PlayAWin(int column, int answer) {
        StartTwoPlayers();
        Play({column, answer, column, answer, column, answer, column});
        Run("wait 3.5");
        ASSERT_EQ(TopWindow(), "RES_HUMAN") << State().dump();
    }
    UI::HistoryViewScreen& Viewer() {
        return *Windows().OpenedWindows().at(WindowType::HISTORY_VIEW)->GetComponent<UI::HistoryViewScreen>();
    }
    // The viewer's cells that show a disc, as the rules engine's board values: 1 for player
    // one's colour, 2 for player two's.
    std::vector<std::vector<int>> ShownBoard() {
        std::vector<std::vector<int>> board(BOARD_ROWS, std::vector<int>(BOARD_COLUMNS, 0));
        Viewer().Cells().ForEach([&board](BaseFieldCell& cell) {
            auto& view = static_cast<GameFieldCellBW&>(cell);
            if (!view.cellPin->enabled()) return;
            const bool one = view.cellPin->sprite == cell.look->Sprite(DravikCore::CellType::PLAYER_1);
            board[cell.row][cell.column] = one ? 1 : 2;
        });
        return board;
    }
    std::string HistoryFile() {
        std::ifstream in(data.Path() / "history.dat");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(HistoryScenario, AGameSavedFromItsResultReplaysByHandAndAutomatically) {
    ASSERT_TRUE(ready);
    PlayAWin(3, 2);
    const auto finalBoard = Game().Session().Rules().GameField();
    Run("press RES_HUMAN/OnSaveToHistoryClick");
    ASSERT_EQ(Data().GameHistory()->GameHistory.size(), 1u);
    EXPECT_NE(HistoryFile().find("\"am\""), std::string::npos);

    // The same button now watches the saved game.
    Run("press RES_HUMAN/OnSaveToHistoryClick");
    ASSERT_EQ(TopWindow(), "HISTORY_VIEW");
    EXPECT_EQ(Viewer().currStep, 1);
    Run("press HISTORY_VIEW/OnNextButtonClick");
    Run("press HISTORY_VIEW/OnNextButtonClick");
    Run("press HISTORY_VIEW/OnPrevButtonClick");
    EXPECT_EQ(Viewer().currStep, 2);
    EXPECT_EQ(Viewer().StepItems().size(), 2u);

    Run("press HISTORY_VIEW/OnPlayStopClick");
    Run("wait 10.1");
    EXPECT_EQ(Viewer().currStep, 7);
    Run("wait 2");
    EXPECT_FALSE(Viewer().IsAutoPlaying());
    std::vector<std::vector<int>> expected(BOARD_ROWS, std::vector<int>(BOARD_COLUMNS, 0));
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            expected[row][column] = static_cast<int>(finalBoard[row][column]);
    EXPECT_EQ(ShownBoard(), expected);
    EXPECT_TRUE(Windows().OpenedWindows().at(WindowType::HISTORY_VIEW)->FindInChildren("WinLineImage"));

    // Closing the viewer goes back to the result window.
    Run("press HISTORY_VIEW/OnCloseButtonClick");
    EXPECT_EQ(TopWindow(), "RES_HUMAN");
}

TEST_F(HistoryScenario, ADeletedGameIsGoneFromTheFileAfterARestart) {
    ASSERT_TRUE(ready);
    PlayAWin(3, 2);
    Run("press RES_HUMAN/OnSaveToHistoryClick");
    Run("press RES_HUMAN/OnNewGameButtonClick");
    Run("press MENU/OnCloseButtonClick");
    PlayAWin(0, 1);
    Run("press RES_HUMAN/OnSaveToHistoryClick");
    Run("press RES_HUMAN/OnNewGameButtonClick");
    Run("press MENU/OnCloseButtonClick");
    ASSERT_EQ(Data().GameHistory()->GameHistory.size(), 2u);
    // The second game began in the screen's leftmost column, the board's column 6.
    ASSERT_EQ(Data().GameHistory()->GameHistory[1]->AllMoves.at(0).c, 6);

    Windows().ShowWindow(UI::HistoryListData{});
    Run("frames 1");
    auto& list =
        *Windows().OpenedWindows().at(WindowType::HISTORY_LIST)->GetComponent<UI::HistoryListScreen>();
    ASSERT_EQ(list.Rows().size(), 2u);
    // The first row's delete button, then yes.
    Engine::GameObject* remove = list.Rows().at(0)->gameObject().FindChild("OnRemoveClick");
    const Engine::Vector2 at = remove->transform().LocalToWorld(remove->transform().GetRect().center());
    Run("tap " + std::to_string(at.x) + " " + std::to_string(app->world().referenceSize.y - at.y));
    ASSERT_EQ(TopWindow(), "ALERT");
    Run("press ALERT/OnOKButtonClick");
    EXPECT_EQ(list.Rows().size(), 1u);

    Restart();
    Load();
    ASSERT_EQ(Data().GameHistory()->GameHistory.size(), 1u);
    EXPECT_EQ(Data().GameHistory()->GameHistory[0]->AllMoves.at(0).c, 6);
    const std::string file = HistoryFile();
    EXPECT_EQ(file.find("\"am\""), file.rfind("\"am\"")) << file;
}

}  // namespace
