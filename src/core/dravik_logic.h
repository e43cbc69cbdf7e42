#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/ai_constants.h"
#include "core/line_cells.h"
#include "core/line_info.h"
#include "engine/base/event.h"
#include "records/coord.h"
#include "records/dravik_cell.h"
#include "records/enums.h"
#include "records/game_history.h"
#include "records/game_save.h"
#include "records/game_settings.h"
#include "records/move_records.h"

namespace DravikCore {

// The rules engine of one game: the board, the moves of both sides with their records, the win
// and draw tests, the computer opponent, hints, cancels and the rebuilding of a saved game. It
// knows nothing of which side is human: PLAYER_1 always moves first and the sides alternate.
class DravikLogic {
public:
    static constexpr std::int32_t FIELD_SIZE_X = AiConstants::FIELD_SIZE_X;
    static constexpr std::int32_t FIELD_SIZE_Y = AiConstants::FIELD_SIZE_Y;

    using CellType = DravikCore::CellType;
    using EndGameStatus = DravikCore::EndGameStatus;
    using LineInfo = DravikCore::LineInfo;
    using CellList = std::vector<DravikCellRef>;
    using StepGrid = std::array<std::array<std::int32_t, FIELD_SIZE_Y>, FIELD_SIZE_X>;
    // The four cells of a winning line in line order; none for a draw.
    using WinLine = std::optional<std::vector<DravikCell>>;
    using EndGameEvent = Engine::Event<EndGameStatus, const WinLine&, bool>;
    // endGameStatus, winLine, withStats (always true when the logic raises the event).
    using EndGame = EndGameEvent::Handler;

    // --- Board, moves and move history ---

    // Resets everything for a new game with these settings.
    void Init(const DravikModel::CurrGameSettings& settings);

    const CellGrid& GameField() const { return gameField; }
    bool IsGameEnded() const { return isGameEnded; }
    void SetIsGameEnded(bool ended) { isGameEnded = ended; }

    // Raised once by the move that wins or fills the board, inside that move.
    EndGameEvent OnEndGame;

    // The row a disc dropped into `col` lands on, or -1 when the column is full.
    std::int32_t FindStepRow(std::int32_t col) const;
    bool IsCellEmpty(std::int32_t row, std::int32_t col) const {
        return gameField[row][col] == CellType::EMPTY;
    }
    void SetRowCol(std::int32_t row, std::int32_t col) {
        currRow = row;
        currCol = col;
    }
    // The number of the move that filled the cell, counted from 1; 0 for an empty cell.
    std::int32_t GetStepNum(std::int32_t row, std::int32_t col) const { return stepsArray[row][col]; }

    // Plays the side to move into `col`; returns the row of the new disc, or -1 (and changes
    // nothing) when the column is full.
    std::int32_t MoveUser(std::int32_t col);
    // Places the disc of the side to move on a free cell that a dropped disc would reach.
    void Move(std::int32_t row, std::int32_t col);
    bool CheckDraw() const { return freeCellsCount == 0; }
    // Writes the board to the log, row 0 first; costs nothing when nobody listens.
    void PrintField() const;

    // --- Lines and win detection ---

    static LineInfo CreateHorizontalLine(const DravikCell& pCell, const CellGrid& gField, std::int32_t width);
    static LineInfo CreateVerticalLine(const DravikCell& pCell, const CellGrid& gField, std::int32_t width);
    static LineInfo CreateMainDiagonalLine(const DravikCell& pCell, const CellGrid& gField,
                                           std::int32_t width);
    static LineInfo CreateAdditionalDiagonalLine(const DravikCell& pCell, const CellGrid& gField,
                                                 std::int32_t width);
    // The four lines through `pCell` on the current board.
    void GetLines(const DravikCell& pCell, LineInfo& lineHor, LineInfo& lineVert, LineInfo& lineDiagMain,
                  LineInfo& lineDiagAddit, std::int32_t width) const;
    // Whether the move just made at `pCell` wins (called after the side to move has switched);
    // `winStartEnd` receives the four winning cells, or none.
    bool CheckForWin(const DravikCell& pCell, WinLine& winStartEnd);
    // The first four consecutive cells of the line that hold the last mover's discs, in line
    // order; empty when there are none.
    std::vector<DravikCell> GetWinSubLine(const std::vector<DravikCell>& wholeLine) const;

    // --- The computer opponent ---

    // Makes the computer's move and returns its cell. `step` is the number of moves made so far
    // (0: the computer opens the game). The game must be running.
    DravikModel::Coord MoveAI(std::int32_t step);
    // Makes the computer's move into `col`, chosen elsewhere, with the same records as MoveAI;
    // none, and nothing changes, when the column is full.
    std::optional<DravikModel::Coord> MoveAIAt(std::int32_t step, std::int32_t col);
    // Scores `pSteps` for the side to move and returns copies of the chosen cells: the cells the
    // computer picks from (`isAI`, with the level's randomness) or the hint cells.
    CellList GetGoodMoves(const CellList& pSteps, bool isAI);
    // The two sets the computer chooses between, as copies of scored candidates. When the side
    // to move can complete four, the cells that complete it are the best set, whatever the others
    // score, and the second-best set comes from the others; otherwise the best set holds the
    // cells whose score reaches the multiplier times the top score.
    struct ChoiceSets {
        CellList best;
        CellList second;
    };
    ChoiceSets GetChoiceSets(const CellList& scored) const;
    // The side to move completes four in a row by playing this cell.
    bool CompletesFour(const DravikCell& cell) const;
    CellList GetFirstAIStepCell();
    DravikCellRef GetFirstStepCellForAI();
    // Recomputes aP, dP and s of every cell for the side to move.
    const CellList& CalculateMovePattern(const CellList& pS);
    // Adds the line's pattern score for the side to move (`isAttack`) or its opponent.
    void FillPatternValues(DravikCell& pCell, std::span<const std::int32_t> line, bool isAttack) const;
    // Adds the cells that the latest move (currRow, currCol) has made playable.
    void CalculateMove(CellList& pS, bool attack) const;
    DravikCellRef AddPotentialStep(std::int32_t row, std::int32_t col, CellList& pS) const;
    void UpdateCurrMoveData();

    // --- Hints, cancel and restore ---

    const std::vector<DravikModel::Coord>& GetHintMoves() const { return hintMoves; }
    // Takes back the last pair of moves; returns the cancelled user move, or none (and changes
    // nothing) when no pair is stored.
    std::optional<DravikModel::Coord> RevertMove();
    // Rebuilds the game from a save. A save whose moves could not have been played is refused
    // with a warning: the logic then holds a new game with the save's settings and returns false.
    bool UpdateStateFromSave(const DravikModel::GameSave& save);
    // A copy of the running game's history record, for the caller to complete and store.
    std::shared_ptr<DravikModel::GameHistorySave> GetGameHistorySave() const;
    // The running game's pair container itself.
    std::shared_ptr<DravikModel::GameMovesContainer> GetGameMoves() const { return gameMovesContainer; }
    std::int32_t GetMovesHistorySize() const { return gameMovesContainer ? gameMovesContainer->Count() : 0; }

    // --- Read access to the state, for tools and tests ---

    const CellList& PotentialSteps() const { return potentialSteps; }
    const std::vector<DravikCell>& Directions() const { return directions; }
    CellType SideToMove() const { return who ? CellType::PLAYER_1 : CellType::PLAYER_2; }
    std::int32_t CurrRow() const { return currRow; }
    std::int32_t CurrCol() const { return currCol; }
    std::int32_t FreeCellsCount() const { return freeCellsCount; }
    std::int32_t StepsCount() const { return stepsCount; }
    float GoodStepMultiplier() const { return goodStepMult; }
    const DravikModel::MovePairDataSave& CurrMoveData() const { return currMoveData; }

private:
    static CellList InitialPotentialSteps();
    // Plays the computer's chosen cell and stores its move pair and the hints that follow.
    DravikModel::Coord PlayComputerMove(std::int32_t step, std::int32_t row, std::int32_t col);
    static std::vector<DravikCell> BuildDirections();

    // The player value of the side to move (`forSideToMove`) or of its opponent.
    std::int32_t PlayerValue(bool forSideToMove) const;
    void ExtendCandidates(CellList& pS, std::int32_t row, std::int32_t col, bool attack) const;
    // Removes the candidate at (row, col), if there is one.
    void TakePotentialStep(std::int32_t row, std::int32_t col);
    void ClearCell(std::int32_t row, std::int32_t col);
    void ReseedFromPlayTime() const;
    std::vector<DravikModel::Coord> HintsForSideToMove();
    // True when the candidates are exactly the playable cells of the board, each once.
    bool CandidatesArePlayableCells() const;
    // Rebuilds the candidate list from the initial row and the moves of the history.
    void RebuildPotentialSteps();
    void EnsurePlayableCandidates();
    void RestorePendingUserMove();

    CellGrid gameField{};
    StepGrid stepsArray{};
    CellList potentialSteps;
    std::vector<DravikCell> directions;
    std::int32_t currRow = 0;
    std::int32_t currCol = 0;
    bool who = true;
    std::int32_t freeCellsCount = AiConstants::FIELD_CELLS;
    std::int32_t stepsCount = 0;
    DravikModel::MovePairDataSave currMoveData;
    std::shared_ptr<DravikModel::GameMovesContainer> gameMovesContainer =
        std::make_shared<DravikModel::GameMovesContainer>();
    std::shared_ptr<DravikModel::GameHistorySave> gameHistoryContainer =
        std::make_shared<DravikModel::GameHistorySave>();
    float goodStepMult = 0.0f;
    std::vector<DravikModel::Coord> hintMoves;
    bool isGameEnded = false;
};

}  // namespace DravikCore
