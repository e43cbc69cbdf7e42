#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace DravikCore {

// One cell of the board as the computer opponent sees it: an element of the candidate list, of the
// neighbourhood table and of every line. The score fields are meaningful only for candidates.
struct DravikCell {
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    float Weight = 0.0f;          // weight of a neighbourhood offset
    float Sum = 0.0f;             // total score of a candidate
    float Attack = 0.0f;          // base attack value
    float AttackPattern = 0.0f;   // pattern score for the side to move
    float Defence = 0.0f;         // base defence value
    float DefencePattern = 0.0f;  // pattern score for the opponent

    DravikCell() = default;
    DravikCell(std::int32_t row, std::int32_t col) : Row(row), Column(col) {}

    std::shared_ptr<DravikCell> Clone() const { return std::make_shared<DravikCell>(*this); }
    std::string ToString() const;
};

// Candidate cells are shared between the live candidate list and the snapshots stored with each
// move pair, so that a snapshot shows the scores of the latest evaluation.
using DravikCellRef = std::shared_ptr<DravikCell>;

}  // namespace DravikCore
