// Hints, cancels, and the unfinished game: recording it when the app loses focus and rebuilding it.
#include "engine/base/log.h"
#include "engine/object/world.h"
#include "engine/toolkit/motion/position_tween.h"
#include "engine/toolkit/widgets/image.h"
#include "game/board/base_field_cell.h"
#include "game/controller/dravik_controller.h"
#include "game/controller/social_bridge_api.h"
#include "game/session/variant.h"
#include "game/sounds_manager.h"
#include "game/windows/windows_manager_api.h"
#include "model/data/analytics_manager.h"
#include "model/utils/platform.h"
#include "model/utils/text_format.h"

namespace DravikGame {

void DravikController::OnHintClick() {
    AnalyticsManager::ReportHintClick(gameData->CurrGameSettings()->DiffLevel, gameData->HintCount);
    if (gameData->HintCount <= 0) {
        if (!Variant::PlainWeb()) PauseForStore();
        return;
    }
    UpdateHintCount(true);
    for (const DravikModel::Coord& cell : session_->Rules().GetHintMoves())
        if (BaseFieldCell* view = fieldCells.At(cell.r, cell.c)) view->SetColor(HINT_COLOR);
    session_->MarkHintTaken();
    if (hintButton) hintButton->interactable = false;
}

void DravikController::UpdateHintCount(bool withDecrease) {
    // The counters are saved with the player's data.
    if (withDecrease && session_->SpendHint() && ReportUsedToServer(&ISocialBridge::UpdateHintCount)) return;
    ShowCounters();
}

void DravikController::OnRevertClick() {
    AnalyticsManager::ReportCancelClick(gameData->CurrGameSettings()->DiffLevel, gameData->RevertCount);
    if (gameData->RevertCount > 0) {
        SoundsManager::Play(SoundType::REVERT);
        UpdateRevertCount(true);
        RevertMove();
        return;
    }
    if (!Variant::PlainWeb()) PauseForStore();
}

void DravikController::UpdateRevertCount(bool withDecrease) {
    if (withDecrease && session_->SpendRevert() && ReportUsedToServer(&ISocialBridge::UpdateRevertsCount))
        return;
    ShowCounters();
}

bool DravikController::ReportUsedToServer(ISocialBridge::CounterUpdate update) {
    ISocialBridge* bridge = Variant::InSocialNetwork() ? ISocialBridge::Instance() : nullptr;
    if (!bridge) return false;
    StartCoroutine(ReportUsed((bridge->*update)(SocialUserID(*gameData), -1)));
    return true;
}

Engine::Routine DravikController::ReportUsed(Engine::Task<std::optional<std::string>> report) {
    // The counter shows once the server has answered; a failed report leaves the lowered count unshown.
    co_await report;
    ShowCounters();
}

void DravikController::ShowCounters() {
    if (screen_.hintCountText) screen_.hintCountText->SetText(std::to_string(gameData->HintCount));
    if (screen_.revertCountText) screen_.revertCountText->SetText(std::to_string(gameData->RevertCount));
}

void DravikController::PauseForStore() {
    // The store pauses the game itself; until it closes, the game does not run either.
    session_->StopRunning();
    UI::Windows::Show(UI::StoreData{.closeCb = [this] { session_->ResumeRunning(); }});
}

void DravikController::RevertMove() {
    const DravikCore::CellGrid before = session_->Rules().GameField();
    if (!session_->RevertMove()) return;
    LiftOut(before);
    KeepRunningGame();
    UpdateGameField();
    // Hint marks of this turn would point at cells of a position that is gone.
    ResetCellColors();
    UpdateUI(false);
}

void DravikController::LiftOut(const DravikCore::CellGrid& before) {
    const DravikCore::CellGrid& after = session_->Rules().GameField();
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const DravikCore::CellType was = before[row][column];
            BaseFieldCell* cell = fieldCells.At(row, column);
            if (was == DravikCore::CellType::EMPTY || after[row][column] != was || !cell || !cellLook)
                continue;
            // A copy of the disc rises out of its hole and is gone; the cell itself is empty at once.
            Engine::GameObject& disc = gameObject().world().CreateObject("LiftedDisc", &cell->gameObject());
            const Engine::GameObject* pin = cell->gameObject().FindChild("Pin");
            const float size = pin ? pin->transform().SizeDelta().x : cell->GetCellRect().GetRect().width;
            disc.transform().Place({0.5f, 0.5f}, {size, size});
            auto& image = disc.AddComponent<Engine::Image>();
            image.sprite = cellLook->Sprite(was);
            image.raycastTarget = false;
            auto& lift = disc.AddComponent<Engine::PositionTween>();
            lift.from = disc.transform().LocalPosition();
            lift.to = lift.from + Engine::Vector2{0, 1.5f * size};
            lift.duration = LIFT_TIME;
            lift.ease = Engine::Ease::OutQuad;
            lift.onComplete.AddListener([&disc] { disc.world().Destroy(disc); });
            lift.Play();
        }
}

void DravikController::FillSave() {
    session_->FillSave(ShownName(screen_.playerOneName), ShownName(screen_.playerTwoName));
}

void DravikController::KeepRunningGame() {
    // Inside a social network the player's data live on the game server, which is not sent the
    // whole data with every move.
    if (!Variant::PlainWeb() || !session_->IsRunning() || session_->GameEnded()) return;
    FillSave();
    gameData->Save(false, false, true, false, false);
}

void DravikController::ShowPopupIfSaveFound() {
    const auto& save = gameData->CurrGameSave;
    if (!save || !save->isSaved) return;
    UI::Windows::Show(UI::SaveFoundData{.save = save, .isDraw = save->OnlyDraw});
}

void DravikController::LoadFromSave() {
    const std::shared_ptr<DravikModel::GameSave> save = gameData->CurrGameSave;
    if (!save || !save->isSaved) {
        Engine::Log::Warning("GameSave is empty at this time!");
        return;
    }
    ClearField();
    session_->Restore(*save);
    if (screen_.boardFieldRoot)
        fieldCells =
            CreateField(screen_.boardCellTemplate, *screen_.boardFieldRoot, 0, BOARD_ROWS, BOARD_COLUMNS);
    UpdateSessionScoreText();
    UpdateGameField();
    WriteClocks();
    StartClocks();
    const bool isBlack = session_->IsBlack();
    UpdateUI(true);
    BeginTurns();
    // The board opened with the turns: the buttons follow the restored game.
    UpdateActionButtons();
    SetMenuIcon(screen_.pauseButtonSprite);
    SubscribeBoardInput();
    AimAtTheMiddle();
    if (dropPointer && screen_.swipeChecker) {
        dropPointer->Init(fieldCells, screen_.swipeChecker->GetRect().GetRect().width, false);
        dropPointer->SetType(isBlack ? DravikCore::CellType::PLAYER_1 : DravikCore::CellType::PLAYER_2);
    }
    // A game saved while its last disc was falling is over once replayed: show its end.
    if (session_->GameEnded()) EndGame();
}

}  // namespace DravikGame
