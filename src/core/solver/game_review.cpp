/*
 * Grades the moves of a four-in-a-row game against exact values from the engine. Of replays the
 * columns into one position before each move plus the last, and the review then walks backwards: a
 * VALUE query solves the position before a move, ALTERNATIVE queries look for another column that
 * keeps that value, and FinishMove records the verdict and steps down. The direction matters,
 * since a move is judged by the value already found for the position after it. Step repeats single
 * queries until the budget or the game runs out.
 */
#include "core/solver/game_review.h"

#include <array>
#include <chrono>

namespace DravikCore {
namespace {

// Of several keeping columns the first in this order is reported, so the centre is preferred.
constexpr std::array<int, Bitboard::WIDTH> CENTRE_FIRST = {3, 2, 4, 1, 5, 0, 6};

bool Ended(const Bitboard& board) {
    return board.LastMoverWon() || board.Moves() == Bitboard::CELLS;
}

}  // namespace

std::optional<GameReview> GameReview::Of(const std::vector<int>& columns, int log2TableSlots) {
    std::vector<Bitboard> positions{Bitboard{}};
    for (const int col : columns) {
        Bitboard next = positions.back();
        if (col < 0 || col >= Bitboard::WIDTH || Ended(next) || !next.CanPlay(col)) return std::nullopt;
        next.Play(col);
        positions.push_back(next);
    }
    return GameReview(columns, std::move(positions), log2TableSlots);
}

GameReview::GameReview(std::vector<int> columns, std::vector<Bitboard> positions, int log2TableSlots)
    : columns_(std::move(columns)),
      positions_(std::move(positions)),
      values_(positions_.size()),
      moves_(columns_.size()),
      engine_(log2TableSlots),
      index_(static_cast<int>(columns_.size())) {
    // The position after the last move needs a value only while the game runs.
    if (Ended(positions_.back())) {
        StartMove(index_ - 1);
    } else {
        range_ = PerfectEngine::FullRange(positions_.back());
    }
}

float GameReview::Progress() const {
    if (moves_.empty()) return 1.0f;
    return static_cast<float>(reviewed_) / static_cast<float>(moves_.size());
}

bool GameReview::Step(SearchBudget budget) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::uint64_t startNodes = engine_.Nodes();
    while (!done_) {
        SearchBudget left;
        if (budget.nodes != SearchBudget::UNLIMITED) {
            const std::uint64_t used = engine_.Nodes() - startNodes;
            if (used >= budget.nodes) return false;
            left.nodes = budget.nodes - used;
        }
        if (budget.time.count() > 0) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
            // Equality stops too: a remainder of zero would reach the engine as no time limit at
            // all.
            if (elapsed >= budget.time) return false;
            left.time = budget.time - elapsed;
        }
        if (!Advance(left)) return false;
    }
    return true;
}

bool GameReview::Advance(SearchBudget left) {
    if (phase_ == Phase::VALUE) {
        // The engine narrows range_ in place, so a query cut short by the budget resumes from the
        // narrower range in the next slice.
        const std::optional<int> value = engine_.Solve(positions_[index_], range_, left);
        if (!value) return false;
        values_[index_] = value;
        if (index_ == static_cast<int>(columns_.size())) {
            StartMove(index_ - 1);
        } else {
            phase_ = Phase::ALTERNATIVE;
            alternative_ = 0;
        }
        return true;
    }
    // Looking for another move that keeps the value: it makes a kept value GOOD rather than
    // BEST, and tells what should have been played instead of a worse move.
    const int value = *values_[index_];
    const Bitboard& board = positions_[index_];
    for (; alternative_ < Bitboard::WIDTH; ++alternative_) {
        const int col = CENTRE_FIRST[alternative_];
        if (col == columns_[index_] || !board.CanPlay(col)) continue;
        bool keeps;
        if (const auto settled = SettledMoveValue(index_, col)) {
            keeps = *settled == value;
        } else {
            Bitboard child = board;
            child.Play(col);
            // The child's value is the opponent's, so the move keeps the value when the child is
            // worth at most -value. With value 3 the query asks whether the child reaches -2; if
            // not, it is -3 or less and the move is worth 3.
            const std::optional<bool> childAtLeast = engine_.IsAtLeast(child, 1 - value, left);
            // alternative_ stays put, so the next slice asks about the same column again.
            if (!childAtLeast) return false;
            keeps = !*childAtLeast;
        }
        // Stopping here leaves alternative_ below WIDTH, which tells FinishMove that a column was
        // found.
        if (keeps) break;
    }
    FinishMove();
    return true;
}

std::optional<int> GameReview::SettledMoveValue(int index, int col) const {
    const Bitboard& board = positions_[index];
    if (board.IsWinningMove(col)) return GameValue::WinNow(board.Moves());
    if (board.Moves() + 1 == Bitboard::CELLS) return GameValue::DRAW_VALUE;
    return std::nullopt;
}

void GameReview::StartMove(int index) {
    index_ = index;
    if (index_ < 0) {
        done_ = true;
        return;
    }
    phase_ = Phase::VALUE;
    range_ = PerfectEngine::FullRange(positions_[index_]);
}

void GameReview::FinishMove() {
    ReviewedMove& move = moves_[index_];
    move.column = columns_[index_];
    move.valueBefore = *values_[index_];
    // A winning or board-filling move is settled without values_, whose last entry stays empty for
    // a finished game. Otherwise the next position's value is negated: 4 for the opponent is -4
    // for the mover.
    move.valueAfter = SettledMoveValue(index_, move.column).value_or(-values_[index_ + 1].value_or(0));
    const bool alternative = alternative_ < Bitboard::WIDTH;
    if (move.valueAfter == move.valueBefore) {
        move.mark = alternative ? MoveMark::GOOD : MoveMark::BEST;
        move.keepingColumn = move.column;
    } else {
        // A win that slips from 5 to 2 is an inaccuracy; a win that becomes a draw is a blunder.
        const bool sameResult = GameValue::ResultOf(move.valueAfter) == GameValue::ResultOf(move.valueBefore);
        move.mark = sameResult ? MoveMark::INACCURACY : MoveMark::BLUNDER;
        move.keepingColumn = alternative ? CENTRE_FIRST[alternative_] : move.column;
    }
    ++reviewed_;
    StartMove(index_ - 1);
}

GameValue::Outcome GameReview::OutcomeAfter(int moves) const {
    if (moves < 0 || moves >= static_cast<int>(positions_.size())) return {};
    const Bitboard& board = positions_[moves];
    if (board.LastMoverWon()) {
        // The first player makes the odd-numbered moves; the winning disc is the mover's last.
        return {moves % 2 == 1 ? CellType::PLAYER_1 : CellType::PLAYER_2, (moves + 1) / 2};
    }
    // A value not yet known gives the same empty outcome as a draw, so the two can be told apart
    // only once the review is done.
    if (!values_[moves]) return {};
    return GameValue::OutcomeOf(*values_[moves], moves);
}

}  // namespace DravikCore
