#pragma once

#include <string>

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

// The board as the screen shows it, row 0 at the bottom, with the column numbers on top.
std::string DrawBoard(const DravikCore::CellGrid& field);

}  // namespace DravikCli
