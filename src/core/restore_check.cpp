/*
 * Checks a saved game in three steps and reports the first problem as text. DropProblem replays
 * the moves on column heights, PairProblem matches the move pairs to the history from its end, and
 * SnapshotProblem checks the stored hints and candidates. The drop check comes first because it
 * rules out repeated cells, which lets PairProblem identify a move by its coordinates alone.
 */
#include "core/restore_check.h"

#include <algorithm>
#include <array>

#include "core/line_cells.h"

namespace DravikCore {
namespace {

using DravikModel::Coord;
using DravikModel::GameHistorySave;
using DravikModel::GameMovesContainer;

std::string DropProblem(const std::vector<Coord>& moves) {
    std::array<std::int32_t, AiConstants::FIELD_SIZE_Y> heights{};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Coord& m = moves[i];
        // The board test must come first, as it keeps m.c within heights. In an empty column a
        // move to row 0 passes, and a second one to row 2 fails because the height is 1.
        if (!IsOnBoard(m.r, m.c) || heights[m.c] != m.r)
            return "move " + std::to_string(i + 1) + " (" + m.ToString() + ") is not a drop onto its column";
        ++heights[m.c];
    }
    return {};
}

// For an opening move, two pairs and an unanswered user move, end goes from 6 to 5, then to 3 and
// 1, which is accepted. Without pairs, no history is rejected here.
std::string PairProblem(const std::vector<Coord>& moves, const GameMovesContainer& pairs) {
    if (pairs.AllMoves.empty()) return {};
    // Walk back from the latest move; a user move the computer had not answered yet may come last.
    std::size_t end = moves.size();
    const auto& last = pairs.AllMoves.back();
    if (end > 0 && !moves[end - 1].Equals(Coord(last.AiMoveRow, last.AiMoveCol))) --end;
    for (auto pair = pairs.AllMoves.rbegin(); pair != pairs.AllMoves.rend(); ++pair) {
        // Testing end < 2 first keeps the unsigned indexes from wrapping below zero.
        if (end < 2 || !moves[end - 1].Equals(Coord(pair->AiMoveRow, pair->AiMoveCol)) ||
            !moves[end - 2].Equals(Coord(pair->UserMoveRow, pair->UserMoveCol)))
            return "the move pairs do not match the move history";
        end -= 2;
    }
    // Before the first pair there can only be the computer's opening move.
    return end <= 1 ? std::string() : "the move pairs do not match the move history";
}

std::string SnapshotProblem(const GameMovesContainer& pairs) {
    for (const auto& pair : pairs.AllMoves) {
        const auto offBoard = [](const Coord& c) { return !IsOnBoard(c.r, c.c); };
        if (std::any_of(pair.PotentialHints.begin(), pair.PotentialHints.end(), offBoard))
            return "a stored hint lies outside the board";
        // A null candidate counts as bad and is caught before its row is read.
        const auto bad = [](const DravikCellRef& cell) {
            return !cell || !IsOnBoard(cell->Row, cell->Column);
        };
        if (std::any_of(pair.PotentialSteps.begin(), pair.PotentialSteps.end(), bad))
            return "a stored candidate cell lies outside the board";
    }
    return {};
}

}  // namespace

std::string RestoreProblem(const DravikModel::GameSave& save) {
    // Stand for an absent history or pair list, so both are checked as empty; being static, they
    // outlive the references below.
    static const GameHistorySave kNoHistory;
    static const GameMovesContainer kNoPairs;
    const auto& moves = (save.CurrHistory ? *save.CurrHistory : kNoHistory).AllMoves;
    const auto& pairs = save.GameMoves ? *save.GameMoves : kNoPairs;
    std::string problem = DropProblem(moves);
    if (problem.empty()) problem = PairProblem(moves, pairs);
    if (problem.empty()) problem = SnapshotProblem(pairs);
    return problem;
}

}  // namespace DravikCore
