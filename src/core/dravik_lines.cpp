// The lines through a cell and the win test.
#include <algorithm>

#include "core/dravik_logic.h"
#include "core/pattern_checker.h"

namespace DravikCore {
namespace {

// Builds two parallel vectors: index i of Line and index i of CellsLine describe the same board
// position, so a position found in one can be looked up in the other.
LineInfo ToLineInfo(const LineCells& cells, const CellGrid& field) {
    LineInfo info;
    info.Line.reserve(cells.count);
    info.CellsLine.reserve(cells.count);
    for (std::int32_t i = 0; i < cells.count; ++i) {
        const auto& p = cells.cells[i];
        // The examined cell gets the mark even when a disc already lies there, so a line reads the
        // same before and after that cell is played.
        info.Line.push_back(i == cells.target ? PatternChecker::TARGET_MARK
                                              : static_cast<std::int32_t>(field[p.r][p.c]));
        info.CellsLine.emplace_back(p.r, p.c);
    }
    return info;
}

// Only the cell's row and column are read; its scores play no part in the line.
LineInfo CreateLine(const DravikCell& pCell, const CellGrid& field, LineKind kind, std::int32_t width) {
    return ToLineInfo(CollectLine(field, pCell.Row, pCell.Column, kind, width), field);
}

}  // namespace

LineInfo DravikLogic::CreateHorizontalLine(const DravikCell& pCell, const CellGrid& gField,
                                           std::int32_t width) {
    return CreateLine(pCell, gField, LineKind::HORIZONTAL, width);
}

// The reach is not symmetric: with a width of 3 and a cell on row 2, the line covers rows 0 to 4,
// three steps down at most but only two up.
LineInfo DravikLogic::CreateVerticalLine(const DravikCell& pCell, const CellGrid& gField,
                                         std::int32_t width) {
    return CreateLine(pCell, gField, LineKind::VERTICAL, width);
}

// Row 0 is the bottom, so this diagonal runs from lower left to upper right.
LineInfo DravikLogic::CreateMainDiagonalLine(const DravikCell& pCell, const CellGrid& gField,
                                             std::int32_t width) {
    return CreateLine(pCell, gField, LineKind::MAIN_DIAGONAL, width);
}

// Rows rise while columns fall along this diagonal, so its first cell is the lower right one.
LineInfo DravikLogic::CreateAdditionalDiagonalLine(const DravikCell& pCell, const CellGrid& gField,
                                                   std::int32_t width) {
    return CreateLine(pCell, gField, LineKind::ADDITIONAL_DIAGONAL, width);
}

// Reads the live board, unlike the static builders, which work on whatever grid they are given.
// The four outputs are overwritten, not appended to.
void DravikLogic::GetLines(const DravikCell& pCell, LineInfo& lineHor, LineInfo& lineVert,
                           LineInfo& lineDiagMain, LineInfo& lineDiagAddit, std::int32_t width) const {
    lineHor = CreateHorizontalLine(pCell, gameField, width);
    lineVert = CreateVerticalLine(pCell, gameField, width);
    lineDiagMain = CreateMainDiagonalLine(pCell, gameField, width);
    lineDiagAddit = CreateAdditionalDiagonalLine(pCell, gameField, width);
}

// The disc must already be on the board and the turn passed on, as Move does before calling. The
// search stops at the first winning kind, so a disc that completes both a horizontal and a
// diagonal four reports only the horizontal one.
bool DravikLogic::CheckForWin(const DravikCell& pCell, WinLine& winStartEnd) {
    // Cleared first so that a caller reusing the variable never keeps an earlier game's cells when
    // there is no win.
    winStartEnd.reset();
    // The sides have already switched, so the mover is the side that is not to move.
    const std::int32_t mover = PlayerValue(false);
    for (const LineKind kind : LINE_KINDS) {
        // The lines are tested in compact form; only a winning one is turned into cells.
        const LineCells line = CollectLine(gameField, pCell.Row, pCell.Column, kind, AiConstants::LINE_REACH);
        if (!PatternChecker::PackedWin(PackLine(line, gameField), mover)) continue;
        isGameEnded = true;
        winStartEnd = GetWinSubLine(ToLineInfo(line, gameField).CellsLine);
        return true;
    }
    return false;
}

// Slides a window of four along the line and returns the first one filled by the mover. With five
// discs in a row the result is the first four in line order.
std::vector<DravikCell> DravikLogic::GetWinSubLine(const std::vector<DravikCell>& wholeLine) const {
    const auto mover = static_cast<CellType>(PlayerValue(false));
    const auto holdsMover = [&](const DravikCell& cell) { return gameField[cell.Row][cell.Column] == mover; };
    const auto len = static_cast<std::size_t>(AiConstants::WIN_LINE_LEN);
    // Adding to start, rather than subtracting from the unsigned size, keeps short lines from
    // wrapping round: seven cells give starts 0 to 3, three cells give none.
    for (std::size_t start = 0; start + len <= wholeLine.size(); ++start) {
        const auto first = wholeLine.begin() + static_cast<std::ptrdiff_t>(start);
        if (std::all_of(first, first + static_cast<std::ptrdiff_t>(len), holdsMover))
            return {first, first + static_cast<std::ptrdiff_t>(len)};
    }
    return {};
}

}  // namespace DravikCore
