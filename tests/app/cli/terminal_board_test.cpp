/*
 * Checks the text drawn for a board, plain and coloured, along with the choice of colour and the
 * cells of a line. The drawing tests share one bottom row, set by screen column through
 * EngineColumn, and compare only that row.
 */
#include "app/cli/terminal_board.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DravikCli::BoardMarks;
using DravikCli::Cell;
using DravikCli::DrawBoard;
using DravikCore::CellType;

// The bottom row of a drawing, between its borders.
std::string BottomRow(const std::string& board) {
    // The last " |" before the bottom border is the left edge of the row. The cut starts after it
    // but keeps the closing bar, which the expected rows therefore include.
    const auto end = board.rfind("\n +");
    const auto start = board.rfind(" |", end);
    return board.substr(start + 2, end - start - 2);
}

struct TerminalBoard : ::testing::Test {
    TerminalBoard() {
        // X in screen columns 1 to 4 along the bottom, O in 5.
        for (int screen = 1; screen <= 4; ++screen)
            field[0][DravikCli::EngineColumn(screen)] = CellType::PLAYER_1;
        field[0][DravikCli::EngineColumn(5)] = CellType::PLAYER_2;
    }
    DravikCore::CellGrid field{};
};

TEST_F(TerminalBoard, PlainMarksTheLastMoveInParenthesesAndTheWinningFourAsStars) {
    struct Case {
        BoardMarks marks;
        std::string row;
    };
    // In column 1 the border takes the place of the opening parenthesis, so only the closing one
    // is expected there.
    const Cell screen5{0, DravikCli::EngineColumn(5)}, screen1{0, DravikCli::EngineColumn(1)};
    const Case cases[] = {
        {{}, "X X X X O . .|"},
        {{.lastMove = screen5, .winningFour = {}}, "X X X X(O). .|"},
        {{.lastMove = screen1, .winningFour = {}}, "X)X X X O . .|"},
        {{.lastMove = screen1,
          .winningFour = DravikCli::CellsBetween(screen1, {0, DravikCli::EngineColumn(4)})},
         "*)* * * O . .|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BottomRow(DrawBoard(field, c.marks)), c.row);
}

TEST_F(TerminalBoard, InColourTheDiscsAreRedAndYellowTheLastUnderlinedTheFourInverted) {
    // The last move is also part of the four, so its X carries both underline (4) and inversion
    // (7).
    const Cell screen4{0, DravikCli::EngineColumn(4)};
    const std::string row = BottomRow(
        DrawBoard(field, {.lastMove = screen4,
                          .winningFour = DravikCli::CellsBetween({0, DravikCli::EngineColumn(1)}, screen4),
                          .colour = true}));
    EXPECT_EQ(row,
              "\x1b[1;31;7mX\x1b[0m \x1b[1;31;7mX\x1b[0m \x1b[1;31;7mX\x1b[0m \x1b[1;31;4;7mX\x1b[0m "
              "\x1b[1;33mO\x1b[0m . .|");
}

TEST(TerminalColour, OnlyATerminalWithoutNoColorGetsColour) {
    EXPECT_TRUE(DravikCli::UseColour(true, nullptr));
    // An empty NO_COLOR counts as not set.
    EXPECT_TRUE(DravikCli::UseColour(true, ""));
    EXPECT_FALSE(DravikCli::UseColour(true, "1"));
    EXPECT_FALSE(DravikCli::UseColour(false, nullptr));
}

TEST(TerminalLine, TheCellsBetweenTwoEndsRunAlongTheLine) {
    EXPECT_EQ(DravikCli::CellsBetween({0, 0}, {3, 3}), (std::vector<Cell>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // Both ends are included, and the cells run from the first argument to the second, here right
    // to left.
    EXPECT_EQ(DravikCli::CellsBetween({2, 5}, {2, 2}), (std::vector<Cell>{{2, 5}, {2, 4}, {2, 3}, {2, 2}}));
}

}  // namespace
