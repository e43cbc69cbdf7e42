#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/line_cells.h"

namespace DravikCli {

// The screen numbers its columns 1 to 7 from the left; the engine's column 0 is the rightmost.
inline int ScreenColumn(int engineColumn) {
    return DravikCore::AiConstants::FIELD_SIZE_Y - engineColumn;
}
inline int EngineColumn(int screenColumn) {
    return DravikCore::AiConstants::FIELD_SIZE_Y - screenColumn;
}

// 'X' for the first player's discs, 'O' for the second's, '.' for an empty cell.
char DiscSymbol(DravikCore::CellType cell);

// A cell as (row, engine column).
using Cell = std::pair<int, int>;

// What the board shows beyond its discs.
struct BoardMarks {
    std::optional<Cell> lastMove;
    std::vector<Cell> winningFour;
    // Discs in colour (red X, yellow O), the last move underlined and the winning four inverted.
    // Plain, the last move stands in parentheses and the winning four are drawn as '*'.
    bool colour = false;
};

// The board as the screen shows it, row 0 at the bottom, with the column numbers on top.
std::string DrawBoard(const DravikCore::CellGrid& field, const BoardMarks& marks = {});

// The cells from `from` to `to` along a line, both ends included.
std::vector<Cell> CellsBetween(Cell from, Cell to);

// Colour is for a terminal, and only when NO_COLOR is unset or empty (`noColor` is its value).
bool UseColour(bool outputIsTerminal, const char* noColor);

}  // namespace DravikCli
