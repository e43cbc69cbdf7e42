// The computer opponent: candidate cells, their pattern scores and the randomised choice.
#include <algorithm>

#include "core/dravik_logic.h"
#include "core/move_selection.h"
#include "core/pattern_checker.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "records/record_text.h"

namespace DravikCore {

using DravikModel::Coord;
namespace Select = MoveSelection;

// Step 0 uses the opening choice; later steps draw evenly from the set GetGoodMoves returns. The
// set must not be empty, and the draw relies on Range leaving out its upper bound.
Coord DravikLogic::MoveAI(std::int32_t step) {
    if (step != 0) {
        const CellList moves = GetGoodMoves(potentialSteps, true);
        const auto& chosen = moves[Engine::Random::Range(0, static_cast<std::int32_t>(moves.size()))];
        return PlayComputerMove(step, chosen->Row, chosen->Column);
    }
    const DravikCellRef opening = GetFirstStepCellForAI();
    return PlayComputerMove(step, opening->Row, opening->Column);
}

std::optional<Coord> DravikLogic::MoveAIAt(std::int32_t step, std::int32_t col) {
    const std::int32_t row = FindStepRow(col);
    // Returns before any move is played, so a column without a free row leaves the game as it was.
    if (row == -1) return std::nullopt;
    return PlayComputerMove(step, row, col);
}

// Common end of the computer's moves. The hints are worked out after Move, so they describe the
// new position, and they must be in currMoveData before it is moved into the container. Step 0
// goes into the history but adds no entry to gameMovesContainer.
Coord DravikLogic::PlayComputerMove(std::int32_t step, std::int32_t row, std::int32_t col) {
    SetRowCol(row, col);
    Move(currRow, currCol);
    if (step != 0) UpdateCurrMoveData();
    // Also after a move that ended the game, so the pair and its hints are stored as in play.
    hintMoves = HintsForSideToMove();
    currMoveData.PotentialHints = hintMoves;
    const Coord coord(currRow, currCol);
    gameHistoryContainer->Add(coord);
    if (step != 0) {
        gameMovesContainer->Add(std::move(currMoveData));
        // A moved-from object has no dependable contents, so the next move starts from a fresh
        // one.
        currMoveData = {};
    }
    return coord;
}

// Passes false to GetGoodMoves, so the hints are the whole best set, with no roll and no
// reseeding, though the candidates are scored again.
std::vector<Coord> DravikLogic::HintsForSideToMove() {
    std::vector<Coord> hints;
    for (const auto& cell : GetGoodMoves(potentialSteps, false))
        hints.emplace_back(cell->Row, cell->Column);
    return hints;
}

// Scores the candidates, then picks a set. For the computer a roll of 1 to 100 decides: with a
// threshold of 20, rolls 21 to 100 take the best set and 1 to 20 the second. The moves are
// explicit because members of a local are not moved automatically on return.
DravikLogic::CellList DravikLogic::GetGoodMoves(const CellList& pSteps, bool isAI) {
    CalculateMovePattern(pSteps);
    ChoiceSets sets = GetChoiceSets(pSteps);
    if (!isAI) return std::move(sets.best);
    ReseedFromPlayTime();
    const std::int32_t roll = Engine::Random::Range(1, 101);
    const std::int32_t threshold = Select::SecondBestThreshold(goodStepMult);
    return roll > threshold ? std::move(sets.best) : std::move(sets.second);
}

// Splits the cloned candidates into winning cells and the rest. When there are wins, all of them
// form the best set whatever their scores; the second set can still be rolled in GetGoodMoves, so
// the computer may pass over a win.
DravikLogic::ChoiceSets DravikLogic::GetChoiceSets(const CellList& scored) const {
    const CellList copies = Select::CloneCells(scored);
    CellList wins;
    CellList others;
    for (const auto& cell : copies)
        (CompletesFour(*cell) ? wins : others).push_back(cell);
    // The pattern scores let a cell that blocks several of the opponent's lines outscore a win;
    // a win always comes first.
    if (wins.empty())
        return {Select::BestMoves(copies, goodStepMult), Select::SecondBestMoves(copies, goodStepMult)};
    return {std::move(wins), Select::SecondBestOf(others, copies)};
}

// Tests the lines through the cell for the side to move only, stopping at the first kind that
// wins.
bool DravikLogic::CompletesFour(const DravikCell& cell) const {
    const std::int32_t mover = PlayerValue(true);
    return std::any_of(LINE_KINDS.begin(), LINE_KINDS.end(), [&](LineKind kind) {
        const LineCells line = CollectLine(gameField, cell.Row, cell.Column, kind, AiConstants::LINE_REACH);
        return PatternChecker::PackedWin(PackLine(line, gameField), mover);
    });
}

// Opening version of the roll in GetGoodMoves, with its own selectors and without computing
// pattern scores. The logged boolean is true when the second-best set is used.
DravikLogic::CellList DravikLogic::GetFirstAIStepCell() {
    const std::int32_t threshold = Select::SecondBestThreshold(goodStepMult);
    ReseedFromPlayTime();
    const std::int32_t roll = Engine::Random::Range(1, 101);
    if (Engine::Log::IsEnabled()) {
        Engine::Log::Warning("!!! " + DravikModel::FormatFloat(goodStepMult) + " " +
                             std::to_string(threshold) + " " + std::to_string(roll) + " " +
                             DravikModel::FormatBool(roll <= threshold));
    }
    return roll > threshold ? Select::BestOpeningMoves(potentialSteps, goodStepMult)
                            : Select::SecondBestOpeningMoves(potentialSteps, goodStepMult);
}

// The generator was reseeded inside GetFirstAIStepCell, so this draw follows the roll in the same
// sequence.
DravikCellRef DravikLogic::GetFirstStepCellForAI() {
    const CellList cells = GetFirstAIStepCell();
    return cells[Engine::Random::Range(0, static_cast<std::int32_t>(cells.size()))];
}

void DravikLogic::ReseedFromPlayTime() const {
    // Whole seconds of play: two decisions within the same second start from the same state.
    Engine::Random::InitState(static_cast<std::int32_t>(Engine::Time::time));
}

// Writes the scores into the shared cells, so the caller's list changes although it is passed as
// const. Pattern scores are zeroed first and Sum is rebuilt from Attack and Defence, so scoring
// the same list again does not add up.
const DravikLogic::CellList& DravikLogic::CalculateMovePattern(const CellList& pS) {
    const std::int32_t attacker = PlayerValue(true);
    const std::int32_t defender = PlayerValue(false);
    for (const auto& cell : pS) {
        cell->AttackPattern = 0.0f;
        cell->DefencePattern = 0.0f;
        cell->Sum = cell->Attack + cell->Defence;
        // The same four lines serve both sides; short lines are skipped as FillPatternValues does.
        std::array<PackedLine, LINE_KINDS.size()> lines;
        std::transform(LINE_KINDS.begin(), LINE_KINDS.end(), lines.begin(), [&](LineKind kind) {
            return PackLine(CollectLine(gameField, cell->Row, cell->Column, kind, AiConstants::LINE_REACH),
                            gameField);
        });
        // A line shorter than four cells, such as a diagonal cut off near a corner, cannot hold a
        // win.
        for (const PackedLine& line : lines)
            if (line.size >= AiConstants::WIN_LINE_LEN)
                cell->AttackPattern += static_cast<float>(PatternChecker::PackedWeightSum(line, attacker));
        for (const PackedLine& line : lines)
            if (line.size >= AiConstants::WIN_LINE_LEN)
                cell->DefencePattern += static_cast<float>(PatternChecker::PackedWeightSum(line, defender));
        // With Attack 1, Defence 0, AttackPattern 10 and DefencePattern 6, Sum is 1 + 10 * 2 + 6 =
        // 27.
        cell->Sum = cell->Sum + (cell->AttackPattern * AiConstants::ATTACK_MULT + cell->DefencePattern);
    }
    return pS;
}

// Adds one line's score to one side's pattern without clearing it first, so the caller zeroes the
// cell before the first line.
void DravikLogic::FillPatternValues(DravikCell& pCell, std::span<const std::int32_t> line,
                                    bool isAttack) const {
    if (static_cast<std::int32_t>(line.size()) < AiConstants::WIN_LINE_LEN) return;
    const auto score = static_cast<float>(PatternChecker::CalcWeightSum(line, PlayerValue(isAttack)));
    (isAttack ? pCell.AttackPattern : pCell.DefencePattern) += score;
}

// The values swap with the turn: when who is true the side to move is 1 and the other 2; when it
// is false the side to move is 2 and the other 1.
std::int32_t DravikLogic::PlayerValue(bool forSideToMove) const {
    return who == forSideToMove ? 1 : 2;
}

void DravikLogic::CalculateMove(CellList& pS, bool attack) const {
    ExtendCandidates(pS, currRow, currCol, attack);
}

void DravikLogic::ExtendCandidates(CellList& pS, std::int32_t row, std::int32_t col, bool attack) const {
    for (const DravikCell& offset : directions) {
        const std::int32_t r = row + offset.Row;
        const std::int32_t c = col + offset.Column;
        // The bounds test comes first so that the board is not read outside its edges.
        if (!IsOnBoard(r, c) || !IsCellEmpty(r, c)) continue;
        // Only the move that first makes a cell playable gives it its base value.
        if (const DravikCellRef added = AddPotentialStep(r, c, pS))
            (attack ? added->Attack : added->Defence) += offset.Weight;
    }
}

// Returns null for a cell that is already listed, occupied or unsupported. Otherwise the result
// shares the cell with the list, which lets ExtendCandidates add the weight after insertion.
DravikCellRef DravikLogic::AddPotentialStep(std::int32_t row, std::int32_t col, CellList& pS) const {
    const bool known = std::any_of(pS.begin(), pS.end(), [&](const DravikCellRef& cell) {
        return cell->Row == row && cell->Column == col;
    });
    if (known || !IsCellEmpty(row, col) || !IsSupported(gameField, row, col)) return nullptr;
    return pS.emplace_back(std::make_shared<DravikCell>(row, col));
}

// Copies the position and candidates only; PlayComputerMove fills in the hints afterwards.
void DravikLogic::UpdateCurrMoveData() {
    currMoveData.AiMoveRow = currRow;
    currMoveData.AiMoveCol = currCol;
    currMoveData.PotentialSteps = potentialSteps;
}

}  // namespace DravikCore
