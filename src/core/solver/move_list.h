#pragma once

#include <array>
#include <cstdint>

#include "core/solver/bitboard.h"

namespace DravikCore {

// A move of a position with its ordering key, kept in a small array sorted best first.
class MoveList {
public:
    void Add(std::uint64_t cell, int col, int key) {
        int i = count_++;
        for (; i > 0 && moves_[i - 1].key < key; --i)
            moves_[i] = moves_[i - 1];
        moves_[i] = {cell, col, key};
    }
    int Count() const { return count_; }
    std::uint64_t Cell(int i) const { return moves_[i].cell; }
    int Column(int i) const { return moves_[i].col; }

private:
    struct Move {
        std::uint64_t cell;
        int col;
        int key;
    };
    std::array<Move, Bitboard::WIDTH> moves_{};
    int count_ = 0;
};

}  // namespace DravikCore
