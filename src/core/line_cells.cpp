/*
 * Cuts a board line through a cell and packs its values into an integer for pattern tests.
 * CollectLine turns the line kind into a step, walks backwards and then forwards from the cell,
 * and records where the cell ended up. PackLine relies on that index to mark the cell.
 */
#include "core/line_cells.h"

#include <algorithm>

namespace DravikCore {
namespace {

struct Walk {
    std::int32_t dr;  // step from the examined cell towards the end of the line
    std::int32_t dc;
    std::int32_t afterReachLess;  // the vertical line reaches one cell less upwards
    bool needsSupport;
};

Walk WalkOf(LineKind kind) {
    switch (kind) {
        case LineKind::HORIZONTAL:
            return {0, 1, 0, true};
        case LineKind::VERTICAL:
            return {1, 0, 1, false};
        case LineKind::MAIN_DIAGONAL:
            return {1, 1, 0, true};
        case LineKind::ADDITIONAL_DIAGONAL:
            return {1, -1, 0, true};
    }
    // Reached only by a value outside the enumeration, which is treated as horizontal.
    return {0, 1, 0, true};
}

// Appends the cells met from (row, col) stepping by (dr, dc), nearest first.
void Collect(const CellGrid& field, std::int32_t row, std::int32_t col, std::int32_t dr, std::int32_t dc,
             std::int32_t reach, bool needsSupport, LineCells& line) {
    for (std::int32_t k = 1; k <= reach; ++k) {
        const std::int32_t r = row + k * dr;
        const std::int32_t c = col + k * dc;
        // The walk ends at the first gap instead of skipping it, so the collected positions are
        // always adjacent.
        if (!IsOnBoard(r, c) || (needsSupport && !IsSupported(field, r, c))) return;
        line.cells[line.count++] = {r, c};
    }
}

}  // namespace

// The examined cell is added without any check, so it must be on the board, and both reaches plus
// one must fit in MAX_LINE_LEN.
LineCells CollectLine(const CellGrid& field, std::int32_t row, std::int32_t col, LineKind kind,
                      std::int32_t width) {
    const Walk walk = WalkOf(kind);
    LineCells line;
    Collect(field, row, col, -walk.dr, -walk.dc, width, walk.needsSupport, line);
    // The backward walk yields the nearest cell first. On row 0 from column 2 it gives columns 1,
    // 0; reversing makes 0, 1 and the target index becomes 2.
    std::reverse(line.cells.begin(), line.cells.begin() + line.count);
    line.target = line.count;
    line.cells[line.count++] = {row, col};
    Collect(field, row, col, walk.dr, walk.dc, width - walk.afterReachLess, walk.needsSupport, line);
    return line;
}

PackedLine PackLine(const LineCells& line, const CellGrid& field) {
    PackedLine packed;
    packed.size = line.count;
    packed.target = line.target;
    for (std::int32_t i = 0; i < line.count; ++i) {
        const auto& p = line.cells[i];
        const std::uint32_t code =
            i == line.target ? PACKED_TARGET_CODE : static_cast<std::uint32_t>(field[p.r][p.c]);
        // Each cell takes two bits, the first in the lowest: position 3 fills bits 6 and 7.
        packed.code |= code << (2 * i);
    }
    return packed;
}

}  // namespace DravikCore
