// The start of a game, the empty board between games, the two ways of playing and the names.
#include <algorithm>

#include "engine/base/random.h"
#include "engine/toolkit/localization/localization.h"
#include "game/board/base_field_cell.h"
#include "game/controller/controller_services.h"
#include "game/controller/dravik_controller.h"
#include "game/controller/variant.h"
#include "model/utils/platform.h"
#include "model/utils/text_format.h"

namespace DravikGame {

namespace Services = ControllerServices;

void DravikController::StartGame(std::shared_ptr<DravikModel::CurrGameSettings> settings) {
    gameEnded = false;
    ClearField();
    // After clearing the board, which stops the music of the game before.
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayBackgroundSound();
    if (!settings) settings = gameData->CurrGameSettings();
    if (Variant::PlainWeb()) {
        // Every game on plain web starts with three of each.
        gameData->HintCount = 3;
        gameData->RevertCount = 3;
        UpdateHintCount(false);
        UpdateRevertCount(false);
    }
    UpdateSessionScoreText();
    IsRunning = true;
    OnlyDraw = false;
    isBlack = true;
    hintPressed = false;
    resultRecorded = false;
    isFirstPlayer = settings->IsAI ? !settings->IsWhite : true;
    playerOneMoves = playerTwoMoves = 0;
    playerOneGameTime = playerTwoGameTime = 0.0f;
    SetupPlayerIcons(false);
    core->Init(*settings);
    if (boardFieldRoot)
        fieldCells = CreateField(boardCellTemplate, *boardFieldRoot, 0, BOARD_ROWS, BOARD_COLUMNS);
    fieldBlocked = true;
    SetMenuIcon(pauseButtonSprite);
    // The swap in UpdateUI leaves the mark of the side to move on.
    if (playerOneMark) playerOneMark->SetActive(!isBlack);
    if (playerTwoMark) playerTwoMark->SetActive(isBlack);
    UpdateUI(true, true);
    if (settings->IsAI) {
        SetupAI(*settings);
        gameData->SetGameStarted();
    } else {
        SetupPlayerPlayer();
    }
    IsPaused = false;
    StartClocks();
    SubscribeBoardInput();
    if (dropPointer && swipeChecker)
        dropPointer->Init(fieldCells, swipeChecker->GetRect().GetRect().width, true);
}

void DravikController::ClearField() {
    if (winLine) winLine->Remove();
    DestroyField();
    ShowInGamePanels(false);
    if (sessionCounter) sessionCounter->SetText("0:0");
    for (const auto& steps : {playerOneStepsTxt, playerTwoStepsTxt})
        if (steps) steps->SetText("0");
    for (const auto& clock : {playerOneTimeTxt, playerTwoTimeTxt})
        if (clock) clock->SetText("00:00");
    // The ads timer runs on between games.
    if (TimedTaskRunner* runner = TimedTaskRunner::Instance()) runner->StopAll({adsTimeTaskID});
    IsPaused = true;
    IsRunning = false;
    // A game given up from the pause window leaves without closing it the ordinary way.
    pausedFromMenu = false;
    if (hintButton) hintButton->interactable = false;
    if (revertButton) revertButton->interactable = false;
    SetMenuIcon(menuButtonSprite);
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->StopBackgroundSound();
}

void DravikController::SetupAI(const DravikModel::CurrGameSettings&) {
    if (hintButtonGO) hintButtonGO->SetActive(true);
    if (revertMoveButtonGO) revertMoveButtonGO->SetActive(true);
    UpdateHintCount(false);
    UpdateRevertCount(false);
    ResetCellsStatus();
    fieldBlocked = !isFirstPlayer;
    if (!isFirstPlayer) StartAIMoveTask();
    SetNameLocalizers(true);
    LocalizeNames();
}

void DravikController::SetupPlayerPlayer() {
    fieldBlocked = false;
    if (hintButtonGO) hintButtonGO->SetActive(false);
    if (revertMoveButtonGO) revertMoveButtonGO->SetActive(false);
    // The names come from the settings' pair, written by UpdateUI.
    SetNameLocalizers(false);
}

void DravikController::SetupPlayerIcons(bool) {
    if (!pinsData || !gameData) return;
    if (playerOnePin) playerOnePin->SetSprite(pinsData->GetPinByType(gameData->PlayerOnePin));
    if (playerTwoPin) playerTwoPin->SetSprite(pinsData->GetPinByType(gameData->PlayerTwoPin));
}

void DravikController::StartAIMoveTask() {
    const float delay = static_cast<float>(Engine::Random::Range(AI_DELAY_MIN, AI_DELAY_MAX + 1)) / 100.0f;
    aiStepTaskID = Services::StartWithDelay([this] { AIMove(); }, delay);
    // A move scheduled while the pause window is open waits for the game to resume, like the tasks
    // the pause froze.
    if (pausedFromMenu)
        if (TimedTaskRunner* runner = TimedTaskRunner::Instance()) runner->Pause(aiStepTaskID);
}

void DravikController::LocalizeNames() {
    if (!playerOneNameLoc || !playerTwoNameLoc) return;
    const auto& settings = gameData->CurrGameSettings();
    UI::LocalizedTextMesh& human = settings->IsWhite ? *playerTwoNameLoc : *playerOneNameLoc;
    UI::LocalizedTextMesh& computer = settings->IsWhite ? *playerOneNameLoc : *playerTwoNameLoc;
    human.SetPhraseName("you");
    const std::string aiName = Utils::GetAiNameByDiff(static_cast<int>(settings->DiffLevel));
    computer.SetArg(Engine::Localization::Current().Translate(aiName).value_or(aiName), 0);
    computer.SetPhraseName("ai");
    // The names were fitted to the texts the settings held; the localized ones may be longer.
    UpdateNameFntSize();
}

void DravikController::UpdateNameFntSize() {
    if (!playerOneName || !playerTwoName) return;
    playerOneName->bestFit = playerTwoName->bestFit = true;
    const float size = std::min({playerOneName->ResolvedFontSize(), playerTwoName->ResolvedFontSize(),
                                 static_cast<float>(NAME_FONT_SIZE)});
    if (size == static_cast<float>(NAME_FONT_SIZE)) return;
    // Both names show in the size the longer one needs.
    playerOneName->bestFit = playerTwoName->bestFit = false;
    playerOneName->fontSize = playerTwoName->fontSize = size;
}

void DravikController::OnLocalizationChanged() {
    if (isShuttingDown || !gameData || !gameData->CurrGameSettings()->IsAI) return;
    LocalizeNames();
}

void DravikController::SetMenuIcon(const Engine::SpriteRef& sprite) {
    if (menuButtonIcon && sprite) menuButtonIcon->SetSprite(sprite);
}

void DravikController::ShowInGamePanels(bool show) {
    if (playerNamesGO) playerNamesGO->SetActive(show);
    if (!Utils::IsMobile() && statsPanelGO) statsPanelGO->SetActive(show);
    if (sessionScoreGO) sessionScoreGO->SetActive(show);
    if (startGameTextGO) startGameTextGO->SetActive(!show);
}

void DravikController::SetNameLocalizers(bool enabled) {
    if (playerOneNameLoc) playerOneNameLoc->SetEnabled(enabled);
    if (playerTwoNameLoc) playerTwoNameLoc->SetEnabled(enabled);
}

void DravikController::StartClocks() {
    Services::Stop(gameTimerTaskID);
    gameTimerTaskID = Services::StartEndless([this] { GameTimeUpdate(); });
}

}  // namespace DravikGame
