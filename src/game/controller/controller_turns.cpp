// The turn flow: committing the human's move, the computer's answer, the counters, markers and
// buttons, the clocks and the tool bar.
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/object/world.h"
#include "game/board/base_field_cell.h"
#include "game/controller/dravik_controller.h"
#include "game/sounds_manager.h"
#include "game/windows/windows_manager_api.h"
#include "model/data/analytics_manager.h"
#include "model/utils/platform.h"
#include "model/utils/text_format.h"
#include "records/record_text.h"

namespace DravikGame {

void DravikController::OnApproveMoveClick() {
    if (lastCellID < 0 || lastCellID >= BOARD_COLUMNS) return;
    // The rules engine counts columns from the right edge of the screen, the pointer from the left.
    const int column = BOARD_COLUMNS - 1 - lastCellID;
    const int row = session_->CommitHumanMove(column);
    if (row == -1) {
        if (dropPointer) dropPointer->Hide();
        return;
    }
    KeepRunningGame();
    ResetCellsStatus();
    const DravikCore::CellType placed = session_->Rules().GameField()[row][column];
    if (dropPointer) {
        dropPointer->MakeDropAnimation(row, column, placed, [this] { OnPlayerMoveAnimationEnded(); });
    } else {
        PlayDropSound();
        OnPlayerMoveAnimationEnded();
    }
}

void DravikController::OnPlayerMoveAnimationEnded() {
    UpdateGameField();
    if (session_->GameEnded()) {
        EndGame();
        return;
    }
    // This removes the hint marks.
    ResetCellColors();
    if (session_->HumanMoveLanded()) StartAIMoveTask();
    UpdateUI(false);
}

void DravikController::AIMove() {
    if (!session_->CanComputerMove()) return;
    const DravikModel::Coord coord = session_->MakeComputerMove();
    KeepRunningGame();
    const DravikCore::CellType placed = session_->Rules().GameField()[coord.r][coord.c];
    if (!dropPointer) {
        PlayDropSound();
        OnAiStepAnimationEnded();
        return;
    }
    dropPointer->Show();
    dropPointer->MakeDropAnimation(coord.r, coord.c, placed, [this] { OnAiStepAnimationEnded(); });
}

void DravikController::OnAiStepAnimationEnded() {
    UpdateGameField();
    session_->ComputerMoveLanded();
    UpdateUI(false);
    if (session_->GameEnded()) EndGame();
}

void DravikController::ResetCellColors() {
    fieldCells.ForEach([](BaseFieldCell& cell) { cell.ResetColor(); });
}

void DravikController::PlayDropSound() {
    SoundsManager* sounds = SoundsManager::Instance();
    if (!sounds) return;
    sounds->PlaySound(SoundType::ADD, Engine::Random::Range(0, sounds->GetCount(SoundType::ADD)));
}

void DravikController::UpdateUI(bool withNames) {
    const GameSession& game = *session_;
    if (screen_.playerOneStepsTxt) screen_.playerOneStepsTxt->SetText(std::to_string(game.PlayerOneMoves()));
    if (screen_.playerTwoStepsTxt) screen_.playerTwoStepsTxt->SetText(std::to_string(game.PlayerTwoMoves()));
    ShowTurnMarks();
    UpdateActionButtons();
    if (!withNames) return;
    if (screen_.playerNamesGO && !screen_.playerNamesGO->activeSelf()) ShowInGamePanels(true);
    const auto& players = gameData->CurrGameSettings()->Players;
    for (auto [label, name] : {std::pair{screen_.playerOneName.get(), players ? players->PlayerOneName : ""},
                               {screen_.playerTwoName.get(), players ? players->PlayerTwoName : ""}}) {
        if (!label) continue;
        label->bestFit = true;
        label->SetText(name);
    }
    UpdateNameFntSize();
}

void DravikController::ShowTurnMarks() {
    // Black moves first, on the first panel; once the game is over no side is to move.
    const bool over = session_->GameEnded() || session_->RulesEnded();
    if (screen_.playerOneMark) screen_.playerOneMark->SetActive(!over && session_->IsBlack());
    if (screen_.playerTwoMark) screen_.playerTwoMark->SetActive(!over && !session_->IsBlack());
}

void DravikController::UpdateActionButtons() {
    const GameSession& game = *session_;
    // While the board is blocked, and once the game has ended, the two buttons keep their state.
    if (game.FieldBlocked() || game.RulesEnded()) return;
    if (hintButton) hintButton->interactable = game.HintAllowed();
    if (revertButton) revertButton->interactable = game.RevertAllowed();
}

void DravikController::UpdateSessionScoreText() {
    Engine::Text* sessionCounter = screen_.sessionCounter.get();
    if (!sessionCounter) return;
    const auto& settings = gameData->CurrGameSettings();
    const DravikModel::PlayersPair pair = settings->Players ? *settings->Players : DravikModel::PlayersPair();
    const std::string one = DravikModel::FormatFloat(pair.PlayerOneScore);
    const std::string two = DravikModel::FormatFloat(pair.PlayerTwoScore);
    // Black's score comes first: the human's score is black's unless the human plays white.
    sessionCounter->SetText(settings->IsWhite ? two + ":" + one : one + ":" + two);
}

void DravikController::GameTimeUpdate() {
    if (!session_->AdvanceClock(Engine::Time::deltaTime)) return;
    WriteClocks();
    // The clocks show whole seconds: the next frame needed for them is when the running one turns.
    const float clock = session_->IsBlack() ? session_->PlayerOneGameTime() : session_->PlayerTwoGameTime();
    gameObject().world().RequestFrameIn(std::floor(clock) + 1.0f - clock);
}

void DravikController::WriteClocks() {
    if (screen_.playerOneTimeTxt)
        screen_.playerOneTimeTxt->SetText(Utils::GetTimeAsStringFormatted(session_->PlayerOneGameTime()));
    if (screen_.playerTwoTimeTxt)
        screen_.playerTwoTimeTxt->SetText(Utils::GetTimeAsStringFormatted(session_->PlayerTwoGameTime()));
}

void DravikController::OnMenuClick() {
    SoundsManager::Play(SoundType::CLICK);
    // During a game the pause window asks for its pause itself.
    if (session_->IsRunning())
        UI::Windows::Show(UI::PauseData{});
    else
        UI::Windows::Show(UI::MenuData{});
}

void DravikController::OnPauseChanged(PauseReason reason) {
    if (reason != PauseReason::PauseMenu) return;
    // The player does not study the board while the game is paused.
    const bool paused = session_->IsPausedBy(reason);
    fieldCells.ForEach([paused](BaseFieldCell& cell) { cell.HideCell(!paused); });
}

void DravikController::OnSettingsClick() {
    SoundsManager::Play(SoundType::CLICK);
    UI::Windows::Show(UI::SettingsData{.closeCb = [this] {
        // The disc colours may have changed.
        SetupPlayerIcons();
        UpdateGameField();
        if (dropPointer) dropPointer->SetType(dropPointer->Type());
    }});
}

void DravikController::OnStoreClick() {
    AnalyticsManager::ReportShowShop();
    SoundsManager::Play(SoundType::CLICK);
    UI::Windows::Show(UI::StoreData{});
}

void DravikController::OnLeaderboardsClick() {
    AnalyticsManager::ReportShowLeaders();
    UI::Windows::Show(UI::LeaderboardData{});
}

}  // namespace DravikGame
