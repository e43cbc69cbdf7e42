#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/solver/bitboard.h"
#include "core/solver/game_value.h"
#include "core/solver/perfect_engine.h"

namespace DravikCore {

// One move of a reviewed game. Values are exact game values (GameValue), both for the side that
// made the move.
struct ReviewedMove {
    int column = 0;       // the move played
    int valueBefore = 0;  // the position's value before the move: what best play would have kept
    int valueAfter = 0;   // what the move left: the value of the position it made, for its maker
    MoveMark mark = MoveMark::BEST;
    // A column that keeps valueBefore: the move itself when it did, otherwise a move that should
    // have been played instead.
    int keepingColumn = 0;

    bool operator==(const ReviewedMove&) const = default;
};

// The review of a game against perfect play, made a slice at a time so that it can run on the
// frame loop:
//
//   auto review = GameReview::Of(columns);            // none for a list that is not a game
//   while (!review->Step({.time = 4ms})) { ... }      // one call per frame; Progress() for a bar
//   review->Moves();                                  // one ReviewedMove per move, in order
//   review->OutcomeAfter(n);                          // "Black wins with its 19th disc" at step n
//
// Step never does more than its budget of work (besides a few positions to settle each query);
// what a slice learnt is kept, so a review costs about the same in slices as in one call. The
// positions are solved from the last towards the first, the later ones helping with the earlier.
class GameReview {
public:
    // The review of the game of these columns (0 to 6, alternately from the empty board; finished
    // or not); none when a column is full or a move follows four in a row. The review keeps an
    // engine of its own with 2^log2TableSlots slots of memory of 8 bytes (32 MB by default).
    static std::optional<GameReview> Of(const std::vector<int>& columns,
                                        int log2TableSlots = PerfectEngine::DEFAULT_LOG2_TABLE_SLOTS + 2);

    // Works on the review within the budget; true once it is complete.
    bool Step(SearchBudget budget);
    bool Done() const { return done_; }
    // The share of the work done, from 0 to 1.
    float Progress() const;

    // Every move of the game in order, complete once the review is done.
    const std::vector<ReviewedMove>& Moves() const { return moves_; }
    // Who wins, and with which disc, with best play from the position after `moves` moves (from 0
    // to the number of moves); at the end of the game, its result. Complete once done.
    GameValue::Outcome OutcomeAfter(int moves) const;

private:
    enum class Phase { VALUE, ALTERNATIVE };

    GameReview(std::vector<int> columns, std::vector<Bitboard> positions, int log2TableSlots);

    // One query of the current task within what is left of the budget; false when the budget
    // ended first.
    bool Advance(SearchBudget left);
    // The value of playing `col` in the position before move `index`, for its mover, when the
    // position after it needs no search.
    std::optional<int> SettledMoveValue(int index, int col) const;
    void StartMove(int index);
    void FinishMove();

    std::vector<int> columns_;
    std::vector<Bitboard> positions_;  // before each move, and after the last
    std::vector<std::optional<int>> values_;  // of positions_, for their side to move, once known
    std::vector<ReviewedMove> moves_;
    PerfectEngine engine_;

    int index_ = 0;  // the move under review, from the last down
    Phase phase_ = Phase::VALUE;
    PerfectEngine::ValueRange range_{0, 0};
    int alternative_ = 0;  // the next column to try as a keeping move
    int reviewed_ = 0;
    bool done_ = false;
};

}  // namespace DravikCore
