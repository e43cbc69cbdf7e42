#pragma once

#include <array>
#include <cstdint>

#include "core/ai_constants.h"
#include "core/packed_patterns.h"
#include "records/enums.h"

namespace DravikCore {

// The board, addressed [row][column] with row 0 at the bottom.
using CellGrid = std::array<std::array<CellType, AiConstants::FIELD_SIZE_Y>, AiConstants::FIELD_SIZE_X>;

inline bool IsOnBoard(std::int32_t row, std::int32_t col) {
    return row >= 0 && row < AiConstants::FIELD_SIZE_X && col >= 0 && col < AiConstants::FIELD_SIZE_Y;
}

// A cell is supported when a disc dropped into its column could come to rest there or already
// has: it is on row 0 or the cell below it is occupied.
inline bool IsSupported(const CellGrid& field, std::int32_t row, std::int32_t col) {
    return row == 0 || field[row - 1][col] != CellType::EMPTY;
}

// The four lines through a cell, in the order the win test and the scoring visit them.
enum class LineKind { HORIZONTAL, VERTICAL, MAIN_DIAGONAL, ADDITIONAL_DIAGONAL };
inline constexpr std::array<LineKind, 4> LINE_KINDS = {
    LineKind::HORIZONTAL, LineKind::VERTICAL, LineKind::MAIN_DIAGONAL, LineKind::ADDITIONAL_DIAGONAL};

// The positions of one line through an examined cell, in line order, held without allocation.
struct LineCells {
    struct Position {
        std::int32_t r;
        std::int32_t c;
    };

    std::array<Position, AiConstants::MAX_LINE_LEN> cells{};
    std::int32_t count = 0;
    std::int32_t target = 0;  // index of the examined cell
};

// Cuts the line of `kind` through (row, col) with `width` cells of reach on each side (one
// fewer above the cell for the vertical line). Except on the vertical line, the line ends before
// the first cell that is not supported, so its empty positions are all cells that could be
// filled now.
LineCells CollectLine(const CellGrid& field, std::int32_t row, std::int32_t col, LineKind kind,
                      std::int32_t width);

// The line's board values in compact form, the examined cell marked whatever the board holds.
PackedLine PackLine(const LineCells& line, const CellGrid& field);

}  // namespace DravikCore
