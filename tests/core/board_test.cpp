/*
 * Checks the ground rules of DravikLogic: the opening state, the neighbour weights, the effect of
 * a move on board, counters and candidates, and the end-of-game event. The board has 6 rows and 7
 * columns, with row 0 at the bottom, so a disc dropped in an empty column lands in row 0. MoveUser
 * returns the row where the disc landed, or -1 when the column is full. The fixture tests start
 * from a logic already initialised in SetUp, while the event test builds its own so that it can
 * subscribe before Init.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "core/dravik_logic.h"
#include "logic_fixture.h"
#include "support/test_support.h"

namespace {

using DravikCore::CellType;
using DravikCore::DravikLogic;
using DravikTest::Cell;

class BoardTest : public testing::Test {
protected:
    // The opening test reads this multiplier back with an exact float comparison, so both places
    // must use the same literal.
    void SetUp() override { logic.Init(DravikTest::SettingsWithMultiplier(0.88f)); }

    DravikLogic logic;
};

TEST_F(BoardTest, NewGameHasAnEmptyBoardAndTheOpeningRow) {
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(logic.FindStepRow(col), 0);
    EXPECT_EQ(logic.FreeCellsCount(), 42);
    EXPECT_EQ(logic.StepsCount(), 0);
    EXPECT_EQ(logic.SideToMove(), CellType::PLAYER_1);
    EXPECT_EQ(logic.GoodStepMultiplier(), 0.88f);
    // The opening candidates are the seven cells of row 0, and the third value of the tuple
    // favours the centre: 3 in column 3, 2 beside it and 1 further out.
    EXPECT_EQ(DravikTest::CandidateBases(logic),
              (std::vector<std::tuple<int, int, float, float>>{{0, 0, 1, 0},
                                                               {0, 1, 1, 0},
                                                               {0, 2, 2, 0},
                                                               {0, 3, 3, 0},
                                                               {0, 4, 2, 0},
                                                               {0, 5, 1, 0},
                                                               {0, 6, 1, 0}}));
}

TEST_F(BoardTest, NeighbourhoodTableWeighsNeighboursKnightMovesAndTwoSteps) {
    const auto& directions = logic.Directions();
    // 24 is the 5 by 5 square around a cell without its centre. The list runs from offset (-2, -2)
    // to (2, 2).
    ASSERT_EQ(directions.size(), 24u);
    EXPECT_EQ(std::make_pair(directions.front().Row, directions.front().Column), std::make_pair(-2, -2));
    EXPECT_EQ(std::make_pair(directions.back().Row, directions.back().Column), std::make_pair(2, 2));
    std::map<Cell, float> weights;
    for (const auto& d : directions)
        weights[{d.Row, d.Column}] = d.Weight;
    EXPECT_FALSE(weights.contains({0, 0}));
    const std::vector<std::pair<Cell, float>> expected = {{{1, 0}, 3.0f}, {{-1, -1}, 3.0f}, {{0, 1}, 3.0f},
                                                          {{1, 2}, 1.0f}, {{-2, 1}, 1.0f},  {{0, -2}, 2.0f},
                                                          {{2, 0}, 2.0f}, {{-2, -2}, 2.0f}, {{2, -2}, 2.0f}};
    // The map's operator[] inserts 0 for an absent offset, so a missing direction fails here
    // against its non-zero weight.
    for (const auto& [offset, weight] : expected)
        EXPECT_EQ(weights[offset], weight) << offset.first << "," << offset.second;
}

TEST_F(BoardTest, FirstMoveIsPlayerOneWithNumberOne) {
    EXPECT_EQ(logic.MoveUser(3), 0);
    EXPECT_EQ(logic.GameField()[0][3], CellType::PLAYER_1);
    EXPECT_EQ(logic.GetStepNum(0, 3), 1);
    EXPECT_EQ(logic.SideToMove(), CellType::PLAYER_2);
    EXPECT_EQ(logic.FreeCellsCount(), 41);
    EXPECT_EQ(logic.CurrMoveData().UserMoveCol, 3);
    EXPECT_EQ(DravikTest::Cells(logic.GetGameHistorySave()->AllMoves), (std::vector<Cell>{{0, 3}}));
    // The played cell leaves the candidates; the cell above it joins with the neighbour weight.
    EXPECT_EQ(DravikTest::CandidateBases(logic).back(), std::make_tuple(1, 3, 0.0f, 3.0f));
    EXPECT_EQ(DravikTest::SortedCells(DravikTest::Cells(logic.PotentialSteps())),
              DravikTest::PlayableCells(logic));
    EXPECT_EQ(logic.MoveUser(3), 1);
    EXPECT_EQ(logic.GameField()[1][3], CellType::PLAYER_2);
    EXPECT_EQ(logic.GetStepNum(1, 3), 2);
}

TEST_F(BoardTest, AFullColumnIsRefusedWithoutAnyChange) {
    // Six discs fill the column, and since the sides alternate no four of one player stack up to
    // end the game.
    DravikTest::PlayColumns(logic, {2, 2, 2, 2, 2, 2});
    EXPECT_EQ(logic.FindStepRow(2), -1);
    const auto before = DravikTest::LogicState::Of(logic);
    // Declared with plain auto, this is a copy, so it keeps the old values even if the refused
    // move were to change the pair.
    const auto pairBefore = logic.CurrMoveData();
    EXPECT_EQ(logic.MoveUser(2), -1);
    DravikTest::ExpectSameState(DravikTest::LogicState::Of(logic), before);
    EXPECT_EQ(logic.CurrMoveData().UserMoveRow, pairBefore.UserMoveRow);
}

TEST_F(BoardTest, CountersAndMoveNumbersStayConsistentThroughAGame) {
    const std::vector<int> columns = {3, 3, 4, 2, 5, 6, 0, 0, 1, 4, 4, 2};
    for (size_t i = 0; i < columns.size(); ++i) {
        ASSERT_NE(logic.MoveUser(columns[i]), -1);
        // 42 is 6 rows times 7 columns; after the first move the sum is 41 + 1.
        EXPECT_EQ(logic.FreeCellsCount() + logic.StepsCount(), 42);
        std::vector<int> numbers;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (logic.GetStepNum(r, c) != 0) numbers.push_back(logic.GetStepNum(r, c));
        std::sort(numbers.begin(), numbers.end());
        // After move i the non-zero numbers on the board must be exactly 1 to i + 1: a repeated,
        // skipped or lost number makes the sorted list differ.
        std::vector<int> expected(i + 1);
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(numbers, expected);
        EXPECT_EQ(logic.GetGameHistorySave()->AllMoves.back().c, columns[i]);
    }
}

TEST_F(BoardTest, InitStartsANewGameButKeepsTheHints) {
    logic.MoveUser(3);
    logic.MoveAI(1);
    const auto hints = DravikTest::Cells(logic.GetHintMoves());
    ASSERT_FALSE(hints.empty());
    logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
    EXPECT_EQ(DravikTest::LogicState::Of(logic).field, std::vector<int>(42, 0));
    EXPECT_EQ(logic.GetMovesHistorySize(), 0);
    EXPECT_TRUE(logic.GetGameHistorySave()->AllMoves.empty());
    // The hints outlive Init, so a caller that needs the hints of the new position cannot rely on
    // Init to clear the old ones.
    EXPECT_EQ(DravikTest::Cells(logic.GetHintMoves()), hints);
}

TEST_F(BoardTest, PrintFieldWritesOneLinePerRowFromTheBottom) {
    // The capture must exist before the move, because MoveUser itself prints the field. Row 0
    // comes first, so the disc in column 6 is the last number of the first line.
    DravikTest::LogCapture log;
    logic.MoveUser(6);
    ASSERT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(log.Lines()[0].text, "0 0 0 0 0 0 1 ");
    EXPECT_EQ(log.Lines()[5].text, "0 0 0 0 0 0 0 ");
}

TEST(EndGameEvent, HandlersCanBeRemoved) {
    DravikLogic logic;
    int calls = 0;
    Engine::Subscription counted = logic.OnEndGame.Subscribe([&](auto, const auto&, bool) { ++calls; });
    DravikTest::EndGameRecorder recorder(logic);
    // Resetting the subscription must detach this handler alone: the recorder, subscribed after
    // it, still gets the event when the seventh disc completes column 0.
    counted.Reset();
    logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
    DravikTest::PlayColumns(logic, {0, 1, 0, 1, 0, 1, 0});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(recorder.events.size(), 1u);
}

}  // namespace
