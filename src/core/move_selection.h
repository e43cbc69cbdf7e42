#pragma once

#include <cstdint>
#include <vector>

#include "records/dravik_cell.h"

// The sets of candidate cells the computer chooses from. Each takes scored candidates and keeps
// their order; all comparisons are in single precision, and a tie at a threshold belongs to the
// higher set.
namespace DravikCore::MoveSelection {

using CellList = std::vector<DravikCellRef>;

// The percentage chance of taking a second-best move: trunc((1 - multiplier) * 100).
std::int32_t SecondBestThreshold(float multiplier);

// Candidates whose total score reaches multiplier x the top score (at least 0).
CellList BestMoves(const CellList& cells, float multiplier);
// Among the candidates below that mark, those within 0.9 of the best of them; all candidates
// when none is below it.
CellList SecondBestMoves(const CellList& cells, float multiplier);
// Among `others`, the candidates left out of the best set, those within 0.9 of the best of them;
// all candidates when there are no others.
CellList SecondBestOf(const CellList& others, const CellList& cells);

// The same choice for the opening move, where only the base attack value counts: the best set,
// and every candidate below it (clones of all candidates when none is below).
CellList BestOpeningMoves(const CellList& cells, float multiplier);
CellList SecondBestOpeningMoves(const CellList& cells, float multiplier);

CellList CloneCells(const CellList& cells);

}  // namespace DravikCore::MoveSelection
