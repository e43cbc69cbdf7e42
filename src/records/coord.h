/*
 * Holds a row and column compared by value, with conversions to text and to a board cell.
 */
#pragma once

#include <cstdint>
#include <string>

#include "records/dravik_cell.h"

namespace DravikModel {

// One move: the cell a disc was dropped into.
struct Coord {
    std::int32_t r = 0;
    std::int32_t c = 0;

    Coord() = default;
    Coord(std::int32_t i, std::int32_t j) : r(i), c(j) {}

    // Each call allocates a new cell with zero scores, so changing it affects neither this move
    // nor an existing candidate.
    DravikCore::DravikCellRef ToDravikCell() const { return std::make_shared<DravikCore::DravikCell>(r, c); }
    bool Equals(const Coord& other) const { return r == other.r && c == other.c; }
    bool operator==(const Coord& other) const = default;
    std::string ToString() const { return "Row " + std::to_string(r) + " Col " + std::to_string(c); }
};

}  // namespace DravikModel
