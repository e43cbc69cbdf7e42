// The turn flow: committing the human's move, the computer's answer, the counters, markers and
// buttons, the clocks and the tool bar.
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/object/world.h"
#include "game/board/base_field_cell.h"
#include "game/controller/controller_services.h"
#include "game/controller/dravik_controller.h"
#include "model/data/analytics_manager.h"
#include "model/utils/platform.h"
#include "model/utils/text_format.h"
#include "records/record_text.h"

namespace DravikGame {

namespace Services = ControllerServices;
using UI::WindowConfigBuilder;
using UI::WindowType;

void DravikController::OnApproveMoveClick() {
    if (!core || lastCellID < 0 || lastCellID >= BOARD_COLUMNS) return;
    // The rules engine counts columns from the right edge of the screen, the pointer from the left.
    const int column = BOARD_COLUMNS - 1 - lastCellID;
    const int row = core->MoveUser(column);
    if (row == -1) {
        if (dropPointer) dropPointer->Hide();
        return;
    }
    fieldBlocked = true;
    ResetCellsStatus();
    PlayDropSound();
    if (isBlack)
        ++playerOneMoves;
    else
        ++playerTwoMoves;
    isFirstPlayer = !isFirstPlayer;
    const DravikCore::CellType placed = core->GameField()[row][column];
    if (dropPointer)
        dropPointer->MakeDropAnimation(row, column, placed, [this] { OnPlayerMoveAnimationEnded(); });
    else
        OnPlayerMoveAnimationEnded();
}

void DravikController::OnPlayerMoveAnimationEnded() {
    UpdateGameField();
    if (gameEnded) {
        EndGame();
        return;
    }
    // This removes the hint marks.
    fieldCells.ForEach([](BaseFieldCell& cell) { cell.ResetColor(); });
    const bool isAI = gameData->CurrGameSettings()->IsAI;
    if (isAI && !EngineEnded()) {
        fieldBlocked = true;
        StartAIMoveTask();
    } else if (!isAI) {
        fieldBlocked = false;
    }
    UpdateUI(false, true);
    isBlack = !isBlack;
}

void DravikController::AIMove() {
    if (!core || EngineEnded()) return;
    PlayDropSound();
    const DravikModel::Coord coord = core->MoveAI(TotalMoves());
    const DravikCore::CellType placed = core->GameField()[coord.r][coord.c];
    if (!dropPointer) {
        OnAiStepAnimationEnded();
        return;
    }
    dropPointer->Show();
    dropPointer->MakeDropAnimation(coord.r, coord.c, placed, [this] { OnAiStepAnimationEnded(); });
}

void DravikController::OnAiStepAnimationEnded() {
    UpdateGameField();
    if (isBlack)
        ++playerOneMoves;
    else
        ++playerTwoMoves;
    isFirstPlayer = true;
    isBlack = !isBlack;
    if (!EngineEnded()) fieldBlocked = false;
    hintPressed = false;
    UpdateUI(false, true);
    fieldBlocked = false;
    if (gameEnded) EndGame();
}

void DravikController::PlayDropSound() {
    SoundsManager* sounds = SoundsManager::Instance();
    if (!sounds) return;
    sounds->PlaySound(SoundType::ADD, Engine::Random::Range(0, sounds->GetCount(SoundType::ADD)));
}

void DravikController::UpdateUI(bool withNames, bool swapPlayers) {
    if (playerOneStepsTxt) playerOneStepsTxt->SetText(std::to_string(playerOneMoves));
    if (playerTwoStepsTxt) playerTwoStepsTxt->SetText(std::to_string(playerTwoMoves));
    if (swapPlayers) {
        if (playerOneMark) playerOneMark->SetActive(!playerOneMark->activeSelf());
        if (playerTwoMark) playerTwoMark->SetActive(!playerTwoMark->activeSelf());
    }
    // While the board is blocked the two buttons keep their state.
    if (!fieldBlocked) {
        if (hintButton) hintButton->interactable = TotalMoves() >= 2 && !hintPressed;
        if (revertButton)
            revertButton->interactable = TotalMoves() >= 3 && core && core->GetMovesHistorySize() >= 1;
    }
    if (!withNames) return;
    if (playerNamesGO && !playerNamesGO->activeSelf()) ShowInGamePanels(true);
    const auto& players = gameData->CurrGameSettings()->Players;
    if (playerOneName) {
        playerOneName->bestFit = true;
        playerOneName->SetText(players ? players->PlayerOneName : std::string());
    }
    if (playerTwoName) {
        playerTwoName->bestFit = true;
        playerTwoName->SetText(players ? players->PlayerTwoName : std::string());
    }
    UpdateNameFntSize();
}

void DravikController::UpdateSessionScoreText() {
    if (!sessionCounter) return;
    const auto& settings = gameData->CurrGameSettings();
    const DravikModel::PlayersPair pair = settings->Players ? *settings->Players : DravikModel::PlayersPair();
    const std::string one = DravikModel::FormatFloat(pair.PlayerOneScore);
    const std::string two = DravikModel::FormatFloat(pair.PlayerTwoScore);
    // Black's score comes first: the human's score is black's unless the human plays white.
    sessionCounter->SetText(settings->IsWhite ? two + ":" + one : one + ":" + two);
}

void DravikController::GameTimeUpdate() {
    if (IsPaused) return;
    // The side to move is charged, its drop animation and the computer's pause included.
    float& clock = isBlack ? playerOneGameTime : playerTwoGameTime;
    clock += Engine::Time::deltaTime;
    WriteClocks();
    // The clocks show whole seconds: the next frame needed for them is when the running one turns.
    gameObject().world().RequestFrameIn(std::floor(clock) + 1.0f - clock);
}

void DravikController::WriteClocks() {
    if (playerOneTimeTxt) playerOneTimeTxt->SetText(Utils::GetTimeAsStringFormatted(playerOneGameTime));
    if (playerTwoTimeTxt) playerTwoTimeTxt->SetText(Utils::GetTimeAsStringFormatted(playerTwoGameTime));
}

void DravikController::OnMenuClick() {
    Services::PlaySound(SoundType::CLICK);
    if (!IsRunning) {
        Services::ShowWindow(UI::WindowConfig(WindowType::MENU));
        return;
    }
    IsPaused = true;
    pausedFromMenu = true;
    // The computer's pending move stands still; the clocks test IsPaused themselves.
    if (TimedTaskRunner* runner = TimedTaskRunner::Instance()) runner->PauseAll();
    fieldCells.ForEach([](BaseFieldCell& cell) { cell.HideCell(false); });
    Services::ShowWindow(WindowConfigBuilder(WindowType::PAUSE)
                             .AddCb("closeCb",
                                    [this] {
                                        IsPaused = false;
                                        pausedFromMenu = false;
                                        if (TimedTaskRunner* runner = TimedTaskRunner::Instance())
                                            runner->ResumeAll();
                                        fieldCells.ForEach([](BaseFieldCell& cell) { cell.HideCell(true); });
                                    })
                             .Build());
}

void DravikController::OnSettingsClick() {
    Services::PlaySound(SoundType::CLICK);
    if (IsRunning) IsPaused = true;
    Services::ShowWindow(WindowConfigBuilder(WindowType::SETTINGS)
                             .AddCb("closeCb",
                                    [this] {
                                        // The disc colours may have changed.
                                        SetupPlayerIcons();
                                        UpdateGameField();
                                        if (dropPointer) dropPointer->SetType(dropPointer->Type());
                                        if (IsRunning) IsPaused = false;
                                    })
                             .Build());
}

void DravikController::OnStoreClick() {
    AnalyticsManager::ReportShowShop();
    if (IsRunning) IsPaused = true;
    Services::PlaySound(SoundType::CLICK);
    Services::ShowWindow(WindowConfigBuilder(WindowType::STORE)
                             .AddCb("closeCb",
                                    [this] {
                                        if (IsRunning) IsPaused = false;
                                    })
                             .Build());
}

void DravikController::OnLeaderboardsClick() {
    AnalyticsManager::ReportShowLeaders();
    Services::ShowWindow(UI::WindowConfig(WindowType::LEADERBOARD));
}

}  // namespace DravikGame
