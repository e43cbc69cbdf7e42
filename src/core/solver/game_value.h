#pragma once

#include "core/solver/bitboard.h"
#include "records/enums.h"

namespace DravikCore {

// Exact values of positions, always for the side to move: 0 is a draw with best play on both
// sides; s > 0 means the side to move wins with its (22 - s)-th disc, s < 0 that the opponent wins
// with its (22 + s)-th disc. A quicker win is a larger value, a later loss a larger one too, so
// the best move is simply the one of the largest value. The first player's 21st disc is the 41st
// of the game, the latest a win can come: value 1.
namespace GameValue {

inline constexpr int DRAW_VALUE = 0;
inline constexpr int LATEST_DISC = (Bitboard::CELLS + 1) / 2 + 1;  // 22: the value of "no disc"

// The value for the side to move when the disc it drops now, with `moves` discs on the board,
// completes four.
constexpr int WinNow(int moves) {
    return (Bitboard::CELLS + 1 - moves) / 2;
}

enum class Result { WIN, DRAW, LOSS };

constexpr Result ResultOf(int value) {
    return value > 0 ? Result::WIN : value < 0 ? Result::LOSS : Result::DRAW;
}

// The value as a player reads it: who wins and with which of that side's discs (counted from 1
// in the whole game); EMPTY and 0 for a draw.
struct Outcome {
    CellType winner = CellType::EMPTY;
    int disc = 0;
    bool operator==(const Outcome&) const = default;
};

// `moves` is the number of discs on the board of the position whose value it is.
constexpr Outcome OutcomeOf(int value, int moves) {
    if (value == DRAW_VALUE) return {};
    const bool firstToMove = moves % 2 == 0;
    const bool sideToMoveWins = value > 0;
    return {firstToMove == sideToMoveWins ? CellType::PLAYER_1 : CellType::PLAYER_2,
            LATEST_DISC - (value > 0 ? value : -value)};
}

}  // namespace GameValue
}  // namespace DravikCore
