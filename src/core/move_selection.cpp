/*
 * Splits scored candidate cells at a mark, a fraction of the top score, and returns the upper or
 * the lower part. TopScore finds the top, AtLeast and Below apply the mark, and the member pointer
 * passed along decides whether Sum or Attack counts. The lists must hold no null cells, since each
 * one is dereferenced.
 */
#include "core/move_selection.h"

#include <algorithm>

namespace DravikCore::MoveSelection {
namespace {

using Score = float DravikCell::*;

// The floor is the result for an empty list or when no score exceeds it.
float TopScore(const CellList& cells, float floor, Score score) {
    float top = floor;
    for (const auto& cell : cells)
        top = std::max(top, (*cell).*score);
    return top;
}

template <class Keep>
CellList Where(const CellList& cells, Keep keep) {
    CellList kept;
    std::copy_if(cells.begin(), cells.end(), std::back_inserter(kept), keep);
    return kept;
}

CellList AtLeast(const CellList& cells, float mark, Score score) {
    return Where(cells, [&](const DravikCellRef& c) { return (*c).*score >= mark; });
}

CellList Below(const CellList& cells, float mark, Score score) {
    return Where(cells, [&](const DravikCellRef& c) { return (*c).*score < mark; });
}

}  // namespace

// The cast drops the fraction: 0.75 gives 25, while 0.8 gives 19, as the float nearest 0.8 lies
// slightly above it.
std::int32_t SecondBestThreshold(float multiplier) {
    return static_cast<std::int32_t>((1.0f - multiplier) * 100.0f);
}

CellList BestMoves(const CellList& cells, float multiplier) {
    return AtLeast(cells, TopScore(cells, 0.0f, &DravikCell::Sum) * multiplier, &DravikCell::Sum);
}

// With sums 100, 85, 60 and 50 and multiplier 0.8 the first mark is 80; of the remaining 60 and
// 50, the second mark 54 keeps 60.
CellList SecondBestMoves(const CellList& cells, float multiplier) {
    return SecondBestOf(Below(cells, TopScore(cells, 0.0f, &DravikCell::Sum) * multiplier, &DravikCell::Sum),
                        cells);
}

CellList SecondBestOf(const CellList& others, const CellList& cells) {
    if (others.empty()) return cells;
    return AtLeast(others, TopScore(others, -1.0f, &DravikCell::Sum) * 0.9f, &DravikCell::Sum);
}

CellList BestOpeningMoves(const CellList& cells, float multiplier) {
    return AtLeast(cells, TopScore(cells, -1.0f, &DravikCell::Attack) * multiplier, &DravikCell::Attack);
}

CellList SecondBestOpeningMoves(const CellList& cells, float multiplier) {
    CellList lower =
        Below(cells, TopScore(cells, -1.0f, &DravikCell::Attack) * multiplier, &DravikCell::Attack);
    return lower.empty() ? CloneCells(cells) : lower;
}

CellList CloneCells(const CellList& cells) {
    CellList clones;
    clones.reserve(cells.size());
    for (const auto& cell : cells)
        clones.push_back(cell->Clone());
    return clones;
}

}  // namespace DravikCore::MoveSelection
