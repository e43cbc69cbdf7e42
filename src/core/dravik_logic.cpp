// The board, the application of a move and the end-of-game test.
#include "core/dravik_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/pattern_checker.h"
#include "engine/base/log.h"
#include "records/record_text.h"

namespace DravikCore {
namespace {

// The computer's choice is only defined for a multiplier in 0..1: above 1 the best set would be
// empty whenever the top score is positive and the computer would have nothing to play.
float ClampedMultiplier(float multiplier) {
    // NaN is tested before clamping because clamping relies on comparisons, and none of them holds
    // for NaN. It becomes 0, while 1.5 becomes 1.
    const float clamped = std::isnan(multiplier) ? 0.0f : std::clamp(multiplier, 0.0f, 1.0f);
    // NaN differs from every number, so this test also reports the NaN case.
    if (clamped != multiplier) {
        Engine::Log::Warning("GoodStepMultiplier " + DravikModel::FormatFloat(multiplier) +
                             " is outside 0..1; using " + DravikModel::FormatFloat(clamped));
    }
    return clamped;
}

}  // namespace

// Handlers attached to OnEndGame stay attached across games; the board, counters, records and
// candidates start over.
void DravikLogic::Init(const DravikModel::CurrGameSettings& settings) {
    who = true;
    goodStepMult = ClampedMultiplier(settings.GoodStepMultiplier);
    PatternChecker::InitPatterns(AiConstants::CURRENT_PATTERN);
    gameField = {};
    stepsArray = {};
    isGameEnded = false;
    freeCellsCount = AiConstants::FIELD_CELLS;
    stepsCount = 0;
    currMoveData = {};
    // Fresh containers are made instead of emptying the old ones, because the old ones may be
    // shared: GetGameMoves hands the pointer out and a restore adopts the save's own objects.
    gameMovesContainer = std::make_shared<DravikModel::GameMovesContainer>();
    gameHistoryContainer = std::make_shared<DravikModel::GameHistorySave>();
    potentialSteps = InitialPotentialSteps();
    directions = BuildDirections();
}

// On an empty board the playable cells are row 0 of every column. Each call allocates new cells,
// so scores written into one list cannot leak into another game's.
DravikLogic::CellList DravikLogic::InitialPotentialSteps() {
    // The centre column is worth most to the side that opens, the edge columns least.
    constexpr std::array<float, FIELD_SIZE_Y> kOpeningAttack = {1, 1, 2, 3, 2, 1, 1};
    CellList steps;
    steps.reserve(FIELD_SIZE_Y);
    for (std::int32_t col = 0; col < FIELD_SIZE_Y; ++col) {
        auto cell = std::make_shared<DravikCell>(0, col);
        cell->Attack = kOpeningAttack[col];
        steps.push_back(std::move(cell));
    }
    return steps;
}

// Lists the offsets of the 5 by 5 square around a cell without its centre, hence 24 entries.
std::vector<DravikCell> DravikLogic::BuildDirections() {
    std::vector<DravikCell> offsets;
    offsets.reserve(24);
    for (std::int32_t dr = -2; dr <= 2; ++dr) {
        for (std::int32_t dc = -2; dc <= 2; ++dc) {
            if (dr == 0 && dc == 0) continue;
            DravikCell offset(dr, dc);
            const bool neighbour = std::abs(dr) <= 1 && std::abs(dc) <= 1;
            const bool knightMove = dr != 0 && dc != 0 && std::abs(dr) != std::abs(dc);
            // Offset (1, 1) weighs 3 and (1, 2) weighs 1; what is left lies two steps away in a
            // straight or diagonal direction, such as (0, 2) or (2, 2), and weighs 2.
            offset.Weight = neighbour ? 3.0f : knightMove ? 1.0f : 2.0f;
            offsets.push_back(offset);
        }
    }
    return offsets;
}

// Searches downwards for an empty cell resting on a filled one: discs on rows 0 to 2 give row 3.
// The loop stops at row 1 because it looks one row below; row 0 needs no support and is handled
// last. The column itself is not range-checked.
std::int32_t DravikLogic::FindStepRow(std::int32_t col) const {
    for (std::int32_t n = FIELD_SIZE_X - 1; n >= 1; --n)
        if (IsCellEmpty(n, col) && !IsCellEmpty(n - 1, col)) return n;
    return IsCellEmpty(0, col) ? 0 : -1;
}

std::int32_t DravikLogic::MoveUser(std::int32_t col) {
    const std::int32_t row = FindStepRow(col);
    if (row == -1) return -1;
    // Must come before Move, which extends the candidates around (currRow, currCol) and not around
    // its own arguments.
    SetRowCol(row, col);
    Move(row, col);
    // Between two people no pair is ever stored and every move overwrites these.
    currMoveData.UserMoveRow = row;
    currMoveData.UserMoveCol = col;
    // The history is written here and not in Move because a restore replays the history through
    // Move; appending there would grow the list while it is being walked.
    gameHistoryContainer->Add(DravikModel::Coord(row, col));
    PrintField();
    return row;
}

// The steps depend on their order: the disc is placed with the old side to move, then the side
// switches, and only then can the win test identify the mover as the side not to move.
void DravikLogic::Move(std::int32_t row, std::int32_t col) {
    TakePotentialStep(row, col);
    gameField[row][col] = who ? CellType::PLAYER_1 : CellType::PLAYER_2;
    --freeCellsCount;
    ++stepsCount;
    // The counter has already been raised, so the first disc is numbered 1 and 0 stays free to
    // mean empty.
    stepsArray[row][col] = stepsCount;
    who = !who;

    WinLine winLine;
    // The win is tested before the full board, so a last disc that completes four counts as a win
    // and not a draw.
    if (CheckForWin(DravikCell(row, col), winLine)) {
        isGameEnded = true;
        // The side has switched, so a true value here means that PLAYER_2 made the winning move.
        OnEndGame.Invoke(who ? EndGameStatus::PLAYER_2_WON : EndGameStatus::PLAYER_1_WON, winLine, true);
    } else if (freeCellsCount == 0) {
        OnEndGame.Invoke(EndGameStatus::DRAW, std::nullopt, true);
        isGameEnded = true;
    } else if (!isGameEnded) {
        CalculateMove(potentialSteps, false);
    }
}

void DravikLogic::TakePotentialStep(std::int32_t row, std::int32_t col) {
    const auto it =
        std::find_if(potentialSteps.begin(), potentialSteps.end(),
                     [&](const DravikCellRef& cell) { return cell->Row == row && cell->Column == col; });
    // A missing candidate is normal: in a restore the list starts from the last stored snapshot,
    // which may no longer hold the cells of replayed moves.
    if (it != potentialSteps.end()) potentialSteps.erase(it);
}

void DravikLogic::PrintField() const {
    // Leaves before any text is built, as this runs after each user move.
    if (!Engine::Log::IsEnabled()) return;
    for (const auto& cells : gameField) {
        std::string line;
        for (const CellType cell : cells)
            line += std::to_string(static_cast<int>(cell)) + " ";
        Engine::Log::Info(line);
    }
}

}  // namespace DravikCore
