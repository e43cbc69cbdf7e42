// Hints, cancels, and the unfinished game: recording it when the app loses focus and rebuilding it.
#include "engine/base/log.h"
#include "game/board/base_field_cell.h"
#include "game/controller/controller_services.h"
#include "game/controller/dravik_controller.h"
#include "game/controller/social_bridge_api.h"
#include "game/controller/variant.h"
#include "model/data/analytics_manager.h"
#include "model/utils/platform.h"
#include "model/utils/text_format.h"

namespace DravikGame {

namespace Services = ControllerServices;
using UI::WindowConfigBuilder;
using UI::WindowType;

void DravikController::OnHintClick() {
    AnalyticsManager::ReportHintClick(gameData->CurrGameSettings()->DiffLevel, gameData->HintCount);
    if (gameData->HintCount <= 0) {
        if (!Variant::PlainWeb()) PauseForStore();
        return;
    }
    UpdateHintCount(true);
    Services::PlaySound(SoundType::HINT);
    if (core)
        for (const DravikModel::Coord& cell : core->GetHintMoves())
            if (BaseFieldCell* view = fieldCells.At(cell.r, cell.c)) view->SetColor(HINT_COLOR);
    hintPressed = true;
    if (hintButton) hintButton->interactable = false;
}

void DravikController::UpdateHintCount(bool withDecrease) {
    // The counters are saved with the player's data.
    if (withDecrease && gameData->HintCount > 0) {
        --gameData->HintCount;
        if (ReportUsedToServer(&ISocialBridge::UpdateHintCount)) return;
    }
    ShowCounters();
}

void DravikController::OnRevertClick() {
    AnalyticsManager::ReportCancelClick(gameData->CurrGameSettings()->DiffLevel, gameData->RevertCount);
    if (gameData->RevertCount > 0) {
        Services::PlaySound(SoundType::REVERT);
        UpdateRevertCount(true);
        RevertMove();
        return;
    }
    if (!Variant::PlainWeb()) PauseForStore();
}

void DravikController::UpdateRevertCount(bool withDecrease) {
    if (withDecrease && gameData->RevertCount > 0) {
        --gameData->RevertCount;
        if (ReportUsedToServer(&ISocialBridge::UpdateRevertsCount)) return;
    }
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
    if (hintCountText) hintCountText->SetText(std::to_string(gameData->HintCount));
    if (revertCountText) revertCountText->SetText(std::to_string(gameData->RevertCount));
}

void DravikController::PauseForStore() {
    IsPaused = true;
    IsRunning = false;
    Services::ShowWindow(WindowConfigBuilder(WindowType::STORE)
                             .AddCb("closeCb",
                                    [this] {
                                        IsPaused = false;
                                        IsRunning = true;
                                    })
                             .Build());
}

void DravikController::RevertMove() {
    // Nothing was taken back when no pair of moves is stored.
    if (!core || !core->RevertMove()) return;
    --playerOneMoves;
    --playerTwoMoves;
    UpdateGameField();
    // Hint marks of this turn would point at cells of a position that is gone.
    fieldCells.ForEach([](BaseFieldCell& cell) { cell.ResetColor(); });
    hintPressed = false;
    UpdateUI(false, false);
    OnlyDraw = core->CheckDraw();
}

void DravikController::FillSave() {
    auto save = std::make_shared<DravikModel::GameSave>();
    save->isSaved = true;
    save->CurrGameSettings = gameData->CurrGameSettings();
    save->CurrHistory = PrepareGameHistory();
    save->GameMoves = core ? core->GetGameMoves() : nullptr;
    save->IsFirstPlayer = isFirstPlayer;
    save->IsBlack = isBlack;
    save->OnlyDraw = OnlyDraw;
    gameData->CurrGameSave = save;
}

void DravikController::ShowPopupIfSaveFound() {
    const auto& save = gameData->CurrGameSave;
    if (!save || !save->isSaved) return;
    Services::ShowWindow(WindowConfigBuilder(WindowType::SAVE_FOUND)
                             .AddData("save", save)
                             .AddData("isDraw", save->OnlyDraw)
                             .Build());
}

void DravikController::LoadFromSave() {
    const std::shared_ptr<DravikModel::GameSave> save = gameData->CurrGameSave;
    if (!save || !save->isSaved) {
        Engine::Log::Warning("GameSave is empty at this time!");
        return;
    }
    std::shared_ptr<DravikModel::CurrGameSettings> settings = save->CurrGameSettings;
    if (!settings) settings = gameData->CurrGameSettings();
    ClearField();
    gameEnded = false;
    resultRecorded = false;
    gameData->SetCurrGameSettings(settings);
    core->Init(*settings);
    if (boardFieldRoot)
        fieldCells = CreateField(boardCellTemplate, *boardFieldRoot, 0, BOARD_ROWS, BOARD_COLUMNS);
    fieldBlocked = true;
    if (core->UpdateStateFromSave(*save) && save->CurrHistory) {
        const DravikModel::GameHistorySave& history = *save->CurrHistory;
        playerOneGameTime = history.PlayerOneTime;
        playerTwoGameTime = history.PlayerTwoTime;
        playerOneMoves = history.PlayerOneMoves;
        playerTwoMoves = history.PlayerTwoMoves;
        isFirstPlayer = save->IsFirstPlayer;
        isBlack = save->IsBlack;
        OnlyDraw = save->OnlyDraw;
    } else {
        // A save that cannot be replayed leaves a new game with its settings on the board.
        playerOneGameTime = playerTwoGameTime = 0.0f;
        playerOneMoves = playerTwoMoves = 0;
        isFirstPlayer = settings->IsAI ? !settings->IsWhite : true;
        isBlack = true;
        OnlyDraw = false;
    }
    UpdateSessionScoreText();
    IsPaused = false;
    IsRunning = true;
    UpdateGameField();
    WriteClocks();
    StartClocks();
    if (playerOneMark) playerOneMark->SetActive(!isBlack);
    if (playerTwoMark) playerTwoMark->SetActive(isBlack);
    UpdateUI(true, true);
    if (settings->IsAI)
        SetupAI(*settings);
    else
        SetupPlayerPlayer();
    SetMenuIcon(pauseButtonSprite);
    SubscribeBoardInput();
    if (dropPointer && swipeChecker) {
        dropPointer->Init(fieldCells, swipeChecker->GetRect().GetRect().width, false);
        dropPointer->SetType(isBlack ? DravikCore::CellType::PLAYER_1 : DravikCore::CellType::PLAYER_2);
    }
    // A game saved while its last disc was falling is over once replayed: show its end.
    if (gameEnded) EndGame();
}

}  // namespace DravikGame
