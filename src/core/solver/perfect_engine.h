#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/solver/bitboard.h"
#include "core/solver/opening_book.h"
#include "core/solver/transposition_table.h"

namespace DravikCore {

class MoveList;

// How much work one call of the engine may do: at most `nodes` positions and, when `time` is not
// zero, at most that much wall-clock time. Work counts from the start of the call.
struct SearchBudget {
    static constexpr std::uint64_t UNLIMITED = std::numeric_limits<std::uint64_t>::max();

    std::uint64_t nodes = UNLIMITED;
    std::chrono::microseconds time{0};
};

// The perfect-play engine: negamax with alpha-beta pruning over bitboards, a transposition table,
// moves ordered by the threats they make, and the opening book for the first plies.
//
// Searches report scores in engine units: a game value (GameValue) v is v * SCORE_SCALE; a search
// cut short of the end of the game scores its last positions by their threats, strictly between
// -SCORE_SCALE and SCORE_SCALE, so that such a score never passes for a win or a loss. The table
// keeps what it learnt from call to call (a game's later positions are found faster). Nothing is
// allocated while a search runs.
class PerfectEngine {
public:
    static constexpr int SCORE_SCALE = 1000;
    static constexpr int DEFAULT_LOG2_TABLE_SLOTS = 20;  // 8 MB

    explicit PerfectEngine(int log2TableSlots = DEFAULT_LOG2_TABLE_SLOTS,
                           const OpeningBook* book = &OpeningBook::Builtin());

    // The range an exact value search still has to narrow down; Solve narrows it by null-window
    // tests, so a search that ran out of budget continues where it stopped.
    struct ValueRange {
        int low;
        int high;
        bool Settled() const { return low == high; }
    };
    // Every value the position could have. The game must not have ended.
    static ValueRange FullRange(const Bitboard& board);

    // The exact value of a position of a running game, or none when the budget ends first.
    std::optional<int> Solve(const Bitboard& board, SearchBudget budget = {});
    std::optional<int> Solve(const Bitboard& board, ValueRange& range, SearchBudget budget);
    // Whether the position's value is at least `value`, or none when the budget ends first.
    std::optional<bool> IsAtLeast(const Bitboard& board, int value, SearchBudget budget = {});

    // The exact value of playing each column, for the side to move (none for a full column), or
    // none when the budget ends first.
    using ColumnValues = std::array<std::optional<int>, Bitboard::WIDTH>;
    std::optional<ColumnValues> SolveColumns(const Bitboard& board, SearchBudget budget = {});

    // What a budgeted search knows about the moves of a position.
    struct MoveAnalysis {
        // Engine units. The best moves' scores are exact for the depth searched; the others' are
        // upper bounds. A score of SCORE_SCALE or more proves a win, -SCORE_SCALE or less a loss.
        std::array<int, Bitboard::WIDTH> scores{};
        std::uint8_t legal = 0;  // bit c: column c can be played
        std::uint8_t best = 0;   // bit c: column c has the best score
        int depth = 0;           // plies of the deepest complete search
        // The search reached the end of the game: the best score is the position's game value
        // times SCORE_SCALE, and `best` holds every move of that value.
        bool exact = false;

        int BestScore() const;
    };
    // Searches the moves of a running game's position deeper and deeper (iterative deepening)
    // until the whole game is searched or the budget ends, and reports the deepest search that
    // was completed; at least a one-ply search is always completed. Where the side to move can
    // complete four, or the book knows every move, no search is needed; without a budget the
    // whole game is searched at once.
    MoveAnalysis AnalyzeMoves(const Bitboard& board, SearchBudget budget);

    // Positions searched since the engine was made.
    std::uint64_t Nodes() const { return nodes_; }

private:
    static constexpr int EXACT_DEPTH = Bitboard::CELLS;

    void StartBudget(SearchBudget budget);
    bool OutOfBudget();
    // The score of a position whose side to move cannot complete four at once, searched to
    // `depth` plies, with alpha-beta bounds; its value is exact inside (alpha, beta).
    int Negamax(const Bitboard& board, int alpha, int beta, int depth);
    // The score of a child of the list that lets the search stop at once, from the table alone.
    std::optional<int> KnownCutoff(const Bitboard& board, const MoveList& list, int beta, int childDepth) const;
    // The score of a position searched no further, by the threats on the board.
    static int Evaluate(const Bitboard& board);
    // The analysis from the book alone, when it knows every move's value.
    bool FromBook(const Bitboard& board, MoveAnalysis& analysis) const;
    // The exact analysis: the value, and the moves that keep it; false when the budget ended.
    bool SolveRoot(const Bitboard& board, MoveAnalysis& analysis);
    // One iteration of AnalyzeMoves; false when the budget ended during it.
    bool SearchRoot(const Bitboard& board, int depth, MoveAnalysis& analysis);
    // Solve and IsAtLeast within the budget already started.
    std::optional<int> Narrow(const Bitboard& board, ValueRange& range);
    std::optional<bool> NullWindowTest(const Bitboard& board, int value);

    TranspositionTable table_;
    const OpeningBook* book_;
    std::uint64_t nodes_ = 0;
    std::uint64_t nodeLimit_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    bool timed_ = false;
    bool aborted_ = false;
};

}  // namespace DravikCore
