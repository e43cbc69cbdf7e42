#include "core/solver/perfect_engine.h"

#include <algorithm>

#include "core/solver/game_value.h"
#include "core/solver/move_list.h"

namespace DravikCore {
namespace {

constexpr int S = PerfectEngine::SCORE_SCALE;
constexpr int CELLS = Bitboard::CELLS;
constexpr int INFINITE_SCORE = 30000;  // beyond every score, inside the table's 16 bits
// Columns nearer the centre take part in more lines: they are tried first.
constexpr std::array<int, Bitboard::WIDTH> CENTRE_FIRST = {3, 2, 4, 1, 5, 0, 6};
constexpr std::uint64_t CENTRE_COLUMN = Bitboard::ColumnCells(3);
// Below this many plies to search, asking the table about every child costs more than it saves.
constexpr int KNOWN_CUTOFF_MIN_DEPTH = 12;
// How often the clock is read, in positions: some 25 microseconds of search.
constexpr std::uint64_t CLOCK_INTERVAL = 256;

// The earliest and the latest result of a position whose side to move cannot win at once and has
// a move that does not lose at once: the opponent wins with its second disc from now at the
// soonest, the side to move with its second disc at the soonest.
constexpr int LowestScore(int moves) {
    return -((CELLS - 2 - moves) / 2) * S;
}
constexpr int HighestScore(int moves) {
    return ((CELLS - 1 - moves) / 2) * S;
}

using Bound = TranspositionTable::Bound;

}  // namespace

int PerfectEngine::MoveAnalysis::BestScore() const {
    for (int col = 0; col < Bitboard::WIDTH; ++col)
        if ((best >> col) & 1u) return scores[col];
    return 0;
}

PerfectEngine::PerfectEngine(int log2TableSlots, const OpeningBook* book) : table_(log2TableSlots), book_(book) {}

PerfectEngine::ValueRange PerfectEngine::FullRange(const Bitboard& board) {
    const int moves = board.Moves();
    if (moves >= CELLS) return {GameValue::DRAW_VALUE, GameValue::DRAW_VALUE};
    if (board.CanWinNow()) return {GameValue::WinNow(moves), GameValue::WinNow(moves)};
    return {-(CELLS - moves) / 2, (CELLS - 1 - moves) / 2};
}

void PerfectEngine::StartBudget(SearchBudget budget) {
    aborted_ = false;
    nodeLimit_ = budget.nodes == SearchBudget::UNLIMITED || nodes_ > SearchBudget::UNLIMITED - budget.nodes
                     ? SearchBudget::UNLIMITED
                     : nodes_ + budget.nodes;
    timed_ = budget.time.count() > 0;
    if (timed_) deadline_ = std::chrono::steady_clock::now() + budget.time;
}

bool PerfectEngine::OutOfBudget() {
    if (nodes_ >= nodeLimit_) aborted_ = true;
    if (timed_ && nodes_ % CLOCK_INTERVAL == 0 && std::chrono::steady_clock::now() >= deadline_) aborted_ = true;
    return aborted_;
}

std::optional<int> PerfectEngine::Solve(const Bitboard& board, SearchBudget budget) {
    ValueRange range = FullRange(board);
    return Solve(board, range, budget);
}

std::optional<int> PerfectEngine::Solve(const Bitboard& board, ValueRange& range, SearchBudget budget) {
    StartBudget(budget);
    return Narrow(board, range);
}

std::optional<int> PerfectEngine::Narrow(const Bitboard& board, ValueRange& range) {
    if (book_ != nullptr && !range.Settled())
        if (const auto value = book_->Value(board)) range = {*value, *value};
    while (!range.Settled()) {
        // Test the middle of the range, leaning towards a draw, where most positions are.
        int middle = range.low + (range.high - range.low) / 2;
        if (middle <= 0 && range.low / 2 < middle) {
            middle = range.low / 2;
        } else if (middle >= 0 && range.high / 2 > middle) {
            middle = range.high / 2;
        }
        const int score = Negamax(board, middle * S, middle * S + 1, EXACT_DEPTH);
        if (aborted_) return std::nullopt;
        // Exact searches only meet multiples of the scale: the score bounds the value itself.
        if (score <= middle * S) {
            range.high = std::max(range.low, score / S);
        } else {
            range.low = std::min(range.high, score / S);
        }
    }
    return range.low;
}

std::optional<bool> PerfectEngine::IsAtLeast(const Bitboard& board, int value, SearchBudget budget) {
    StartBudget(budget);
    return NullWindowTest(board, value);
}

std::optional<bool> PerfectEngine::NullWindowTest(const Bitboard& board, int value) {
    const ValueRange range = FullRange(board);
    if (value <= range.low) return true;
    if (value > range.high) return false;
    if (book_ != nullptr)
        if (const auto known = book_->Value(board)) return *known >= value;
    const int score = Negamax(board, (value - 1) * S, (value - 1) * S + 1, EXACT_DEPTH);
    if (aborted_) return std::nullopt;
    return score > (value - 1) * S;
}

std::optional<PerfectEngine::ColumnValues> PerfectEngine::SolveColumns(const Bitboard& board, SearchBudget budget) {
    StartBudget(budget);
    ColumnValues values;
    for (int col = 0; col < Bitboard::WIDTH; ++col) {
        if (!board.CanPlay(col)) continue;
        if (board.IsWinningMove(col)) {
            values[col] = GameValue::WinNow(board.Moves());
            continue;
        }
        Bitboard child = board;
        child.Play(col);
        ValueRange range = FullRange(child);
        if (!Narrow(child, range)) return std::nullopt;
        values[col] = -range.low;
    }
    return values;
}

PerfectEngine::MoveAnalysis PerfectEngine::AnalyzeMoves(const Bitboard& board, SearchBudget budget) {
    const int moves = board.Moves();
    MoveAnalysis analysis;
    for (int col = 0; col < Bitboard::WIDTH; ++col) {
        if (!board.CanPlay(col)) continue;
        analysis.legal |= static_cast<std::uint8_t>(1u << col);
        if (board.IsWinningMove(col)) {
            analysis.best |= static_cast<std::uint8_t>(1u << col);
            analysis.scores[col] = GameValue::WinNow(moves) * S;
        }
    }
    if (analysis.best != 0 || FromBook(board, analysis)) {
        analysis.exact = true;
        analysis.depth = 1;
        return analysis;
    }
    const int remaining = CELLS - moves;
    const bool unlimited = budget.nodes == SearchBudget::UNLIMITED && budget.time.count() == 0;
    if (!unlimited) {
        // The first iteration always completes; it costs a handful of positions.
        StartBudget({});
        for (int depth = 1; depth < remaining; ++depth) {
            MoveAnalysis deeper = analysis;
            if (!SearchRoot(board, depth, deeper)) return analysis;
            analysis = deeper;
            analysis.depth = depth;
            if (depth == 1) StartBudget(budget);
        }
    } else {
        StartBudget(budget);
    }
    MoveAnalysis whole = analysis;
    if (SolveRoot(board, whole)) {
        analysis = whole;
        analysis.depth = remaining;
        analysis.exact = true;
    }
    return analysis;
}

bool PerfectEngine::FromBook(const Bitboard& board, MoveAnalysis& analysis) const {
    if (book_ == nullptr || board.Moves() + 1 > book_->MaxPly()) return false;
    int best = -INFINITE_SCORE;
    for (int col = 0; col < Bitboard::WIDTH; ++col) {
        if (((analysis.legal >> col) & 1u) == 0) continue;
        Bitboard child = board;
        child.Play(col);
        // The book leaves out the positions whose side to move can complete four at once.
        const std::optional<int> value =
            child.CanWinNow() ? GameValue::WinNow(child.Moves()) : book_->Value(child);
        if (!value) return false;
        analysis.scores[col] = -*value * S;
        best = std::max(best, analysis.scores[col]);
    }
    for (int col = 0; col < Bitboard::WIDTH; ++col)
        if (((analysis.legal >> col) & 1u) != 0 && analysis.scores[col] == best)
            analysis.best |= static_cast<std::uint8_t>(1u << col);
    return true;
}

bool PerfectEngine::SolveRoot(const Bitboard& board, MoveAnalysis& analysis) {
    // The position's value first, then which moves keep it: one null-window test each.
    ValueRange range = FullRange(board);
    const std::optional<int> value = Narrow(board, range);
    if (!value) return false;
    analysis.best = 0;
    for (int col = 0; col < Bitboard::WIDTH; ++col) {
        if (((analysis.legal >> col) & 1u) == 0) continue;
        Bitboard child = board;
        child.Play(col);
        const std::optional<bool> childBetter = NullWindowTest(child, 1 - *value);
        if (!childBetter) return false;
        analysis.scores[col] = *childBetter ? (*value - 1) * S : *value * S;
        if (!*childBetter) analysis.best |= static_cast<std::uint8_t>(1u << col);
    }
    return true;
}

bool PerfectEngine::SearchRoot(const Bitboard& board, int depth, MoveAnalysis& analysis) {
    // The previous iteration's best moves first (an insertion sort: it keeps the centre-first
    // order among equal scores, without the buffer std::stable_sort would allocate).
    std::array<int, Bitboard::WIDTH> order = CENTRE_FIRST;
    if (analysis.depth > 0) {
        for (std::size_t i = 1; i < order.size(); ++i)
            for (std::size_t j = i; j > 0 && analysis.scores[order[j]] > analysis.scores[order[j - 1]]; --j)
                std::swap(order[j], order[j - 1]);
    }
    int best = -INFINITE_SCORE;
    std::uint8_t bestSet = 0;
    for (const int col : order) {
        if (((analysis.legal >> col) & 1u) == 0) continue;
        Bitboard child = board;
        child.Play(col);
        int score;
        if (child.CanWinNow()) {
            score = -GameValue::WinNow(child.Moves()) * S;
        } else if (child.Moves() == CELLS) {
            score = 0;
        } else {
            // Only the moves that reach the best score so far need an exact score.
            const int alpha = best == -INFINITE_SCORE ? -INFINITE_SCORE : best - 1;
            score = -Negamax(child, -INFINITE_SCORE, -alpha, depth - 1);
            if (aborted_) return false;
        }
        analysis.scores[col] = score;
        if (score > best) {
            best = score;
            bestSet = 0;
        }
        if (score == best) bestSet |= static_cast<std::uint8_t>(1u << col);
    }
    analysis.best = bestSet;
    return true;
}

int PerfectEngine::Negamax(const Bitboard& board, int alpha, int beta, int depth) {
    ++nodes_;
    if (OutOfBudget()) return 0;
    const int moves = board.Moves();
    const std::uint64_t next = board.NonLosingMoves();
    if (next == 0) return -((CELLS - moves) / 2) * S;  // the opponent completes four next
    if (moves >= CELLS - 2) return 0;                  // neither side can complete four any more
    if (book_ != nullptr && moves <= book_->MaxPly())
        if (const auto value = book_->Value(board)) return *value * S;

    const int lowest = LowestScore(moves);
    if (alpha < lowest) {
        alpha = lowest;
        if (alpha >= beta) return alpha;
    }
    const int highest = HighestScore(moves);
    if (beta > highest) {
        beta = highest;
        if (alpha >= beta) return beta;
    }

    // A search that reaches the end of the game is exact at any depth asked for.
    const int searched = std::min(depth, CELLS - moves);
    const std::uint64_t key = board.Key();
    const TranspositionTable::Entry entry = table_.Probe(key);
    if (entry.bound != Bound::NONE && entry.depth >= searched) {
        if (entry.bound == Bound::EXACT) return entry.score;
        if (entry.bound == Bound::LOWER && entry.score > alpha) alpha = entry.score;
        if (entry.bound == Bound::UPPER && entry.score < beta) beta = entry.score;
        if (alpha >= beta) return entry.score;
    }
    if (depth <= 0) return std::clamp(Evaluate(board), lowest, highest);

    // Moves that make more threats first; the table's best move before all of them.
    MoveList list;
    for (const int col : CENTRE_FIRST) {
        const std::uint64_t cell = next & Bitboard::ColumnCells(col);
        if (cell == 0) continue;
        int threats = std::popcount(Bitboard::ThreatCells(board.Current() | cell, board.Mask() | cell));
        if (col == entry.move) threats += Bitboard::CELLS;
        list.Add(cell, col, threats);
    }

    // Where subtrees are large, a child that the table already knows to be bad enough for the
    // opponent ends the search before any child is searched.
    if (searched > KNOWN_CUTOFF_MIN_DEPTH)
        if (const auto cutoff = KnownCutoff(board, list, beta, searched - 1)) return *cutoff;

    const int alphaAtStart = alpha;
    int best = -INFINITE_SCORE;
    int bestMove = TranspositionTable::NO_MOVE;
    for (int i = 0; i < list.Count(); ++i) {
        Bitboard child = board;
        child.PlayCell(list.Cell(i));
        const int score = -Negamax(child, -beta, -alpha, depth - 1);
        if (aborted_) return 0;
        if (score > best) {
            best = score;
            bestMove = list.Column(i);
        }
        if (score >= beta) {
            table_.Store(key, score, searched, Bound::LOWER, bestMove);
            return score;
        }
        alpha = std::max(alpha, score);
    }
    table_.Store(key, best, searched, best > alphaAtStart ? Bound::EXACT : Bound::UPPER, bestMove);
    return best;
}

std::optional<int> PerfectEngine::KnownCutoff(const Bitboard& board, const MoveList& list, int beta,
                                              int childDepth) const {
    for (int i = 0; i < list.Count(); ++i) {
        Bitboard child = board;
        child.PlayCell(list.Cell(i));
        const TranspositionTable::Entry known = table_.Probe(child.Key());
        const bool upper = known.bound == Bound::UPPER || known.bound == Bound::EXACT;
        if (upper && known.depth >= childDepth && -known.score >= beta) return -known.score;
    }
    return std::nullopt;
}

int PerfectEngine::Evaluate(const Bitboard& board) {
    // Threats decide the end of a game that fills up: the first player profits from threats on
    // the odd rows (counted from 1 at the bottom), the second from those on the even rows.
    const std::uint64_t own = board.Current();
    const std::uint64_t opponent = own ^ board.Mask();
    const std::uint64_t ownThreats = board.Threats(own);
    const std::uint64_t opponentThreats = board.Threats(opponent);
    const std::uint64_t ownRows = board.FirstPlayerToMove() ? Bitboard::ODD_ROWS : ~Bitboard::ODD_ROWS;
    const int threats = 3 * std::popcount(ownThreats & ownRows) + 2 * std::popcount(ownThreats & ~ownRows) -
                        3 * std::popcount(opponentThreats & ~ownRows) -
                        2 * std::popcount(opponentThreats & ownRows);
    const int centre = std::popcount(own & CENTRE_COLUMN) - std::popcount(opponent & CENTRE_COLUMN);
    return std::clamp(40 * threats + 10 * centre, -(S - 1), S - 1);
}

}  // namespace DravikCore
