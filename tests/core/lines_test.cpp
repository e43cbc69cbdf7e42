/*
 * Checks how lines are cut out of the board around a cell and how a finished game is detected and
 * reported. The line tests build grids directly and call the static Create functions, or play two
 * discs and call GetLines. The win tests play column lists through DravikLogic and read the end
 * event from a recorder, which must be attached before the moves. In both parts the cells of a
 * line run from its lower or left end, and the additional diagonal starts at the lower right.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/dravik_logic.h"
#include "logic_fixture.h"

namespace {

using DravikCore::CellGrid;
using DravikCore::CellType;
using DravikCore::DravikCell;
using DravikCore::DravikLogic;
using DravikCore::EndGameStatus;
using DravikTest::Cell;

struct Disc {
    int r;
    int c;
    int v;
};

// Places discs without checking gravity, so a test has to list the supporting discs itself. Cells
// not listed stay 0, which stands for empty in the line values.
CellGrid Board(const std::vector<Disc>& discs) {
    CellGrid grid{};
    for (const Disc& d : discs)
        grid[d.r][d.c] = static_cast<CellType>(d.v);
    return grid;
}

std::vector<Cell> CellsOf(const DravikLogic::LineInfo& line) {
    std::vector<Cell> cells;
    for (const auto& cell : line.CellsLine)
        cells.emplace_back(cell.Row, cell.Column);
    return cells;
}

enum class Kind { H, V, MAIN, ADDIT };

// The last argument, 3, is the reach to either side of the examined cell, so a line has at most
// seven cells.
DravikLogic::LineInfo Create(Kind kind, const DravikCell& cell, const CellGrid& grid) {
    switch (kind) {
        case Kind::H:
            return DravikLogic::CreateHorizontalLine(cell, grid, 3);
        case Kind::V:
            return DravikLogic::CreateVerticalLine(cell, grid, 3);
        case Kind::MAIN:
            return DravikLogic::CreateMainDiagonalLine(cell, grid, 3);
        case Kind::ADDIT:
            return DravikLogic::CreateAdditionalDiagonalLine(cell, grid, 3);
    }
    // Not reached for the four kinds above; it gives the function a result on the path after the
    // switch.
    return {};
}

// In the expected values 9 marks the examined cell, 0 an empty one, and 1 and 2 the players. A row
// or diagonal stops at the edge and before a cell with nothing beneath it. For the corner's main
// diagonal, (1, 1) rests on (0, 1), but (2, 2) hangs over the empty (1, 2), so the line is 9, 1. A
// column instead takes in up to two cells above the examined one, although the upper one has no
// support.
TEST(Lines, AreCutAtTheBoardEdgeAndBeforeTheFirstUnsupportedCell) {
    struct Case {
        const char* name;
        std::vector<Disc> board;
        Cell examined;
        Kind kind;
        std::vector<int> values;
        std::vector<Cell> cells;
    };
    const std::vector<Disc> corner = {{0, 1, 2}, {1, 1, 1}, {0, 2, 1}};
    // A staircase of discs: columns 2, 1 and 0 are filled to rows 3, 3 and 4, so the empty cells
    // (4, 1) and (5, 0) are supported and the diagonal reaches the far edge.
    const std::vector<Disc> antiDiagonal = {{0, 5, 2}, {0, 4, 2}, {1, 4, 1}, {0, 2, 1}, {1, 2, 2}, {2, 2, 1},
                                            {3, 2, 2}, {0, 1, 1}, {1, 1, 2}, {2, 1, 1}, {3, 1, 2}, {0, 0, 2},
                                            {1, 0, 1}, {2, 0, 2}, {3, 0, 1}, {4, 0, 2}};
    const std::vector<Case> cases = {
        {"corner: nothing before", corner, {0, 0}, Kind::H, {9, 2, 1, 0}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"corner: nothing below, two above", corner, {0, 0}, Kind::V, {9, 0, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {"corner: main diagonal up to the hole", corner, {0, 0}, Kind::MAIN, {9, 1}, {{0, 0}, {1, 1}}},
        {"corner: additional diagonal leaves the board", corner, {0, 0}, Kind::ADDIT, {9}, {{0, 0}}},
        {"vertical from row 3: three below, two above",
         {{0, 2, 1}, {1, 2, 2}, {2, 2, 1}},
         {3, 2},
         Kind::V,
         {1, 2, 1, 9, 0, 0},
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"horizontal ends before an unsupported cell",
         {{0, 4, 1}, {1, 4, 2}, {0, 5, 1}},
         {2, 3},
         Kind::H,
         {9, 0},
         {{2, 3}, {2, 4}}},
        {"main diagonal runs from the lower left",
         {{0, 2, 2}, {1, 2, 1}, {0, 4, 1}, {1, 4, 2}, {2, 4, 1}},
         {2, 3},
         Kind::MAIN,
         {0, 1, 9, 0},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"additional diagonal runs from the lower right",
         antiDiagonal,
         {2, 3},
         Kind::ADDIT,
         {2, 1, 9, 2, 0, 0},
         {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}}},
        {"the examined cell is marked whatever it holds",
         {{0, 3, 1}},
         {0, 3},
         Kind::V,
         {9, 0, 0},
         {{0, 3}, {1, 3}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = Create(c.kind, DravikCell(c.examined.first, c.examined.second), Board(c.board));
        EXPECT_EQ(line.Line, c.values);
        EXPECT_EQ(CellsOf(line), c.cells);
    }
}

TEST(Lines, GetLinesDeliversTheFourLinesOfTheCurrentBoard) {
    DravikLogic logic;
    logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
    DravikTest::PlayColumns(logic, {3, 4});
    DravikLogic::LineInfo hor, vert, diagMain, diagAddit;
    logic.GetLines(DravikCell(0, 5), hor, vert, diagMain, diagAddit, 3);
    // Three cells to the left, (0, 2) to (0, 4), hold 0, 1, 2; then come the examined cell and (0,
    // 6) before the edge.
    EXPECT_EQ(hor.ToString(), "LineInfo -> 0,1,2,9,0");
    EXPECT_EQ(vert.Line, (std::vector<int>{9, 0, 0}));
    // The next cell, (1, 6), hangs over the empty (0, 6), so the line ends at once.
    EXPECT_EQ(diagMain.Line, (std::vector<int>{9}));
    EXPECT_EQ(diagAddit.Line, (std::vector<int>{9, 0}));  // (1, 4) stands on the disc in column 4
}

// The move that completes four in a row or fills the board ends the game with one event.
TEST(WinDetection, ReportsTheWinnerAndTheFirstFourInLineOrder) {
    struct Case {
        const char* name;
        std::vector<int> columns;
        EndGameStatus status;
        std::vector<Cell> line;
    };
    // The sides take turns through each list, starting with the first player. In the first case
    // that player holds 1, 2 and 4 of row 0 and closes the gap with column 3, while the second
    // player's discs lie on top in row 1.
    const std::vector<Case> cases = {
        {"completed in the middle",
         {1, 1, 2, 2, 4, 4, 3},
         EndGameStatus::PLAYER_1_WON,
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {"five in a row reports the first four",
         {1, 1, 2, 2, 4, 4, 5, 5, 3},
         EndGameStatus::PLAYER_1_WON,
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {"vertical from the lowest disc up",
         {0, 1, 0, 1, 0, 1, 0},
         EndGameStatus::PLAYER_1_WON,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"main diagonal",
         {0, 1, 1, 2, 3, 2, 2, 3, 6, 3, 3},
         EndGameStatus::PLAYER_1_WON,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"additional diagonal",
         {6, 5, 5, 4, 3, 4, 4, 3, 0, 3, 3},
         EndGameStatus::PLAYER_1_WON,
         {{0, 6}, {1, 5}, {2, 4}, {3, 3}}},
        {"second player",
         {0, 1, 0, 1, 0, 2, 6, 1, 6, 1},
         EndGameStatus::PLAYER_2_WON,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"draw on a full board",
         {5, 4, 5, 0, 6, 2, 4, 5, 5, 0, 4, 1, 1, 0, 4, 5, 6, 5, 3, 1, 1,
          2, 2, 6, 2, 6, 6, 3, 6, 2, 0, 3, 0, 3, 3, 4, 3, 1, 4, 2, 1, 0},
         EndGameStatus::DRAW,
         {}},
        {"win with the 42nd disc, and no draw",
         {1, 3, 1, 2, 6, 6, 4, 6, 5, 3, 4, 1, 6, 2, 6, 0, 2, 5, 6, 1, 3,
          3, 0, 0, 5, 2, 1, 1, 3, 3, 2, 4, 5, 5, 5, 2, 4, 4, 0, 0, 0, 4},
         EndGameStatus::PLAYER_2_WON,
         {{5, 1}, {5, 2}, {5, 3}, {5, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DravikLogic logic;
        // Attached before Init, so the cases also rely on Init leaving subscribers in place.
        DravikTest::EndGameRecorder recorder(logic);
        logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
        DravikTest::PlayColumns(logic, c.columns);
        // Exactly one event: a win with the last disc must not be followed by a draw.
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].status, c.status);
        // A draw is reported without a line, so its expected list is empty.
        EXPECT_EQ(recorder.events[0].hasLine, !c.line.empty());
        EXPECT_TRUE(recorder.events[0].withStats);
        EXPECT_EQ(recorder.events[0].winLine, c.line);
        EXPECT_TRUE(logic.IsGameEnded());
        // CheckDraw tells whether the board is full, not how the game ended: it is also true for
        // the win with the 42nd disc, where the reported status is still the winner's.
        EXPECT_EQ(logic.CheckDraw(), c.columns.size() == 42);
    }
}

TEST(WinDetection, AnOpponentDiscInTheWayIsNoWin) {
    DravikLogic logic;
    DravikTest::EndGameRecorder recorder(logic);
    logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
    DravikTest::PlayColumns(logic, {0, 2, 1, 6, 3, 6, 4});  // first player: 0, 1, 3, 4 around a disc at 2
    EXPECT_TRUE(recorder.events.empty());
    // The first player has four discs in the row, but the longest unbroken run is two, so counting
    // the discs of a line is not enough.
    EXPECT_FALSE(logic.IsGameEnded());
}

TEST(WinDetection, AWinningMoveDoesNotExtendTheCandidates) {
    DravikLogic logic;
    logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
    DravikTest::PlayColumns(logic, {1, 1, 2, 2, 4, 4, 3});
    const auto candidates = DravikTest::Cells(logic.PotentialSteps());
    // The winning cell (0, 3) leaves the candidates, but (1, 3) above it is not added, as it would
    // be after an ordinary move.
    EXPECT_EQ(candidates, (std::vector<Cell>{{0, 0}, {0, 5}, {0, 6}, {2, 1}, {2, 2}, {2, 4}}));
}

TEST(WinDetection, GetWinSubLineIsEmptyWithoutFourDiscs) {
    DravikLogic logic;
    logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
    DravikTest::PlayColumns(logic, {0, 6, 1, 6, 2});
    // These cells carry coordinates and no disc, so the owners have to come from the logic's own
    // board. Row 0 there reads 1, 1, 1, 0, 0, 0, 2: three discs of one player, then three empty
    // cells, which must not count as a run either.
    std::vector<DravikCell> row;
    for (int c = 0; c < 7; ++c)
        row.emplace_back(0, c);
    EXPECT_TRUE(logic.GetWinSubLine(row).empty());
}

}  // namespace
