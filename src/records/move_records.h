#pragma once

#include <cstdint>
#include <vector>

#include "records/coord.h"
#include "records/dravik_cell.h"

namespace DravikModel {

// One pair of moves against the computer: the user's move and the computer's reply.
struct MovePairData {
    std::int32_t UserMoveRow = 0;
    std::int32_t UserMoveCol = 0;
    std::int32_t AiMoveRow = 0;
    std::int32_t AiMoveCol = 0;
};

// A pair together with what stood right after the computer's reply, so that a cancel can bring
// that position back.
struct MovePairDataSave : MovePairData {
    std::vector<DravikCore::DravikCellRef> PotentialSteps;  // the candidate list
    std::vector<Coord> PotentialHints;                      // the hint cells
};

struct GameMovesContainer {
    std::vector<MovePairDataSave> AllMoves;

    int Count() const { return static_cast<int>(AllMoves.size()); }
    void Add(MovePairDataSave data) { AllMoves.push_back(std::move(data)); }
    // The caller guarantees that there is a pair to remove.
    void RemoveLastMove() { AllMoves.pop_back(); }
};

}  // namespace DravikModel
