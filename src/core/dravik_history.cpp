// Cancelling the last pair of moves and rebuilding a game from its save.
#include <algorithm>

#include "core/dravik_logic.h"
#include "core/restore_check.h"
#include "engine/base/log.h"

namespace DravikCore {

using DravikModel::Coord;

std::optional<Coord> DravikLogic::RevertMove() {
    if (GetMovesHistorySize() == 0) return std::nullopt;
    auto& pairs = gameMovesContainer->AllMoves;
    const Coord user(pairs.back().UserMoveRow, pairs.back().UserMoveCol);
    const Coord ai(pairs.back().AiMoveRow, pairs.back().AiMoveCol);
    ClearCell(user.r, user.c);
    ClearCell(ai.r, ai.c);
    freeCellsCount += 2;
    stepsCount -= 2;
    const bool onlyPair = pairs.size() == 1;
    if (!onlyPair) {
        // A new list with the snapshot's cells: later moves change the live list, and a later
        // cancel of the pair before needs the snapshot as it was.
        const auto& before = pairs[pairs.size() - 2];
        potentialSteps = before.PotentialSteps;
        hintMoves = before.PotentialHints;
    }
    gameMovesContainer->RemoveLastMove();
    gameHistoryContainer->Remove(user);
    gameHistoryContainer->Remove(ai);
    isGameEnded = false;
    if (onlyPair) {
        // No snapshot stands before the first pair: the board holds at most the computer's
        // opening move, so the list and the hints are rebuilt as that move left them.
        RebuildPotentialSteps();
        hintMoves = HintsForSideToMove();
    } else {
        EnsurePlayableCandidates();
    }
    return user;
}

bool DravikLogic::UpdateStateFromSave(const DravikModel::GameSave& save) {
    Init(save.CurrGameSettings ? *save.CurrGameSettings : DravikModel::CurrGameSettings{});
    if (const std::string problem = RestoreProblem(save); !problem.empty()) {
        Engine::Log::Warning("The saved game cannot be continued (" + problem +
                             "); a new game starts instead");
        return false;
    }
    if (save.CurrHistory) gameHistoryContainer = save.CurrHistory;
    if (save.GameMoves) gameMovesContainer = save.GameMoves;
    if (GetMovesHistorySize() > 0) {
        const auto& last = gameMovesContainer->AllMoves.back();
        potentialSteps = last.PotentialSteps;
        hintMoves = last.PotentialHints;
    }
    const auto& moves = gameHistoryContainer->AllMoves;
    if (moves.empty()) {
        SetRowCol(0, 3);
    } else {
        SetRowCol(moves.back().r, moves.back().c);
    }
    isGameEnded = false;
    // Every candidate update of the replay is centred on the latest move, as (currRow, currCol)
    // stay put; replayed cells leave the list and cells they made playable join it.
    for (const Coord& move : moves)
        Move(move.r, move.c);
    RestorePendingUserMove();
    if (!isGameEnded) EnsurePlayableCandidates();
    // The computer's opening move forms no pair and so stores no hints: they are worked out afresh.
    if (!isGameEnded && GetMovesHistorySize() == 0 && !moves.empty()) hintMoves = HintsForSideToMove();
    return true;
}

void DravikLogic::RestorePendingUserMove() {
    // A save taken while the computer was still to answer ends with the user's move; the pair
    // that the computer's reply completes must carry it, or a later cancel would clear the
    // wrong cell.
    const auto& moves = gameHistoryContainer->AllMoves;
    if (moves.empty()) return;
    const Coord& latest = moves.back();
    if (GetMovesHistorySize() > 0) {
        const auto& last = gameMovesContainer->AllMoves.back();
        if (latest.Equals(Coord(last.AiMoveRow, last.AiMoveCol))) return;
    }
    currMoveData.UserMoveRow = latest.r;
    currMoveData.UserMoveCol = latest.c;
}

std::shared_ptr<DravikModel::GameHistorySave> DravikLogic::GetGameHistorySave() const {
    return std::make_shared<DravikModel::GameHistorySave>(*gameHistoryContainer);
}

void DravikLogic::ClearCell(std::int32_t row, std::int32_t col) {
    gameField[row][col] = CellType::EMPTY;
    stepsArray[row][col] = 0;
}

void DravikLogic::RebuildPotentialSteps() {
    // Each move removes its own cell and adds the cells it made playable, so the result is
    // exactly the playable cells of the board; after a single move their base values are also
    // those that play gave them.
    potentialSteps = InitialPotentialSteps();
    for (const Coord& move : gameHistoryContainer->AllMoves) {
        TakePotentialStep(move.r, move.c);
        ExtendCandidates(potentialSteps, move.r, move.c, false);
    }
}

bool DravikLogic::CandidatesArePlayableCells() const {
    // A column holds at most one empty supported cell: its lowest empty cell.
    std::array<bool, FIELD_SIZE_Y> seen{};
    for (const auto& cell : potentialSteps) {
        if (!cell || !IsOnBoard(cell->Row, cell->Column) || !IsCellEmpty(cell->Row, cell->Column) ||
            !IsSupported(gameField, cell->Row, cell->Column) || seen[cell->Column])
            return false;
        seen[cell->Column] = true;
    }
    std::int32_t playable = 0;
    for (std::int32_t col = 0; col < FIELD_SIZE_Y; ++col)
        playable += FindStepRow(col) != -1 ? 1 : 0;
    return static_cast<std::int32_t>(potentialSteps.size()) == playable;
}

void DravikLogic::EnsurePlayableCandidates() {
    if (CandidatesArePlayableCells()) return;
    Engine::Log::Warning(
        "The stored candidate cells do not match the board; they are rebuilt from the moves");
    RebuildPotentialSteps();
}

}  // namespace DravikCore
