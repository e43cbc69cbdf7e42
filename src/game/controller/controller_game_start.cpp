// The start of a game, the empty board between games, the two ways of playing and the names.
#include <algorithm>

#include "engine/base/random.h"
#include "engine/object/timers.h"
#include "engine/toolkit/localization/localization.h"
#include "game/board/base_field_cell.h"
#include "game/controller/dravik_controller.h"
#include "game/session/variant.h"
#include "game/sounds_manager.h"
#include "model/utils/platform.h"
#include "model/utils/text_format.h"

namespace DravikGame {

// Builds a new game in a fixed order: old state out, session started, view filled, turns begun,
// and only then the board's input connected.
void DravikController::StartGame() {
    // Has to come before session_->Start, because it clears the session, and before CreateField,
    // because it destroys the cells held in fieldCells.
    ClearField();
    // After clearing the board, which stops the music of the game before.
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayBackgroundSound();
    session_->Start();
    // Every game on plain web starts with three of each.
    if (Variant::PlainWeb()) ShowCounters();
    UpdateSessionScoreText();
    SetupPlayerIcons();
    if (screen_.boardFieldRoot)
        fieldCells =
            CreateField(screen_.boardCellTemplate, *screen_.boardFieldRoot, 0, BOARD_ROWS, BOARD_COLUMNS);
    SetMenuIcon(screen_.pauseButtonSprite);
    UpdateUI(true);
    // Comes after UpdateUI, which writes the names from the settings; against the computer,
    // SetupAI then puts the localized names over them.
    BeginTurns();
    StartClocks();
    SubscribeBoardInput();
    AimAtTheMiddle();
    // The pointer is given fieldCells, so the cells must have been created by now.
    if (dropPointer && screen_.swipeChecker)
        dropPointer->Init(fieldCells, screen_.swipeChecker->GetRect().GetRect().width, true);
}

// StartGame and LoadFromSave both hand over to the turns here. Either branch calls
// session_->BeginTurns, but only SetupAI acts on its result.
void DravikController::BeginTurns() {
    if (gameData->CurrGameSettings()->IsAI)
        SetupAI();
    else
        SetupPlayerPlayer();
}

// Returns the screen to the empty board and is also the first step of StartGame and LoadFromSave.
// Each widget is optional and skipped when absent.
void DravikController::ClearField() {
    if (screen_.winLine) screen_.winLine->Remove();
    DestroyField();
    ShowInGamePanels(false);
    if (screen_.sessionCounter) screen_.sessionCounter->SetText("0:0");
    for (const auto& steps : {screen_.playerOneStepsTxt, screen_.playerTwoStepsTxt})
        if (steps) steps->SetText("0");
    for (const auto& clock : {screen_.playerOneTimeTxt, screen_.playerTwoTimeTxt})
        if (clock) clock->SetText("00:00");
    // The ads timer runs on between games.
    for (Engine::RoutineHandle* timer : {&clocks_, &computerMove_, &resultDelay_})
        timer->Stop();
    // The timers are stopped before this, so that a computer move still waiting cannot be played
    // into the cleared session.
    session_->Clear();
    if (hintButton) hintButton->interactable = false;
    if (revertButton) revertButton->interactable = false;
    SetMenuIcon(screen_.menuButtonSprite);
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->StopBackgroundSound();
}

void DravikController::SetupAI() {
    if (screen_.hintButtonGO) screen_.hintButtonGO->SetActive(true);
    if (screen_.revertMoveButtonGO) screen_.revertMoveButtonGO->SetActive(true);
    ShowCounters();
    ResetCellsStatus();
    // A true result means the computer is to move now, so its move is scheduled at once instead of
    // waiting for the player.
    if (session_->BeginTurns()) StartAIMoveTask();
    SetNameLocalizers(true);
    LocalizeNames();
}

// Both sides are people, so the result of session_->BeginTurns is not needed, and the hint and
// cancel buttons are hidden.
void DravikController::SetupPlayerPlayer() {
    session_->BeginTurns();
    if (screen_.hintButtonGO) screen_.hintButtonGO->SetActive(false);
    if (screen_.revertMoveButtonGO) screen_.revertMoveButtonGO->SetActive(false);
    // The names come from the settings' pair, written by UpdateUI.
    SetNameLocalizers(false);
}

void DravikController::SetupPlayerIcons() {
    if (!screen_.pinsData || !gameData) return;
    if (screen_.playerOnePin)
        screen_.playerOnePin->SetSprite(screen_.pinsData->GetPinByType(gameData->PlayerOnePin));
    if (screen_.playerTwoPin)
        screen_.playerTwoPin->SetSprite(screen_.pinsData->GetPinByType(gameData->PlayerTwoPin));
}

void DravikController::StartAIMoveTask() {
    // The limits are in hundredths: a draw of 150 gives a delay of 1.5. The cast to float before
    // the division keeps the fraction.
    const float delay = static_cast<float>(Engine::Random::Range(AI_DELAY_MIN, AI_DELAY_MAX + 1)) / 100.0f;
    // One move at a time; its pause stands still while the pause window is open.
    computerMove_.Stop();
    // The handle is kept so that ClearField can cancel the waiting move. The second lambda is the
    // pause test, and it looks at the PauseMenu reason alone.
    computerMove_ = StartCoroutine(Engine::CallAfter(
        gameObject().world(), delay, [this] { AIMove(); },
        [this] { return session_->IsPausedBy(PauseReason::PauseMenu); }));
}

void DravikController::LocalizeNames() {
    if (!playerOneNameLoc || !playerTwoNameLoc) return;
    const auto& settings = gameData->CurrGameSettings();
    // IsWhite puts the human in the second player's place and the computer in the first; otherwise
    // they are the other way round.
    UI::LocalizedTextMesh& human = settings->IsWhite ? *playerTwoNameLoc : *playerOneNameLoc;
    UI::LocalizedTextMesh& computer = settings->IsWhite ? *playerOneNameLoc : *playerTwoNameLoc;
    human.SetPhraseName("you");
    const std::string aiName = Utils::GetAiNameByDiff(static_cast<int>(settings->DiffLevel));
    // A name without a translation is shown as its key.
    computer.SetArg(Engine::Localization::Current().Translate(aiName).value_or(aiName), 0);
    computer.SetPhraseName("ai");
    // The names were fitted to the texts the settings held; the localized ones may be longer.
    UpdateNameFntSize();
}

void DravikController::UpdateNameFntSize() {
    Engine::Text* one = screen_.playerOneName.get();
    Engine::Text* two = screen_.playerTwoName.get();
    if (!one || !two) return;
    // An earlier call may have left best fit off with a fixed size, so it is turned on again
    // before measuring.
    one->bestFit = two->bestFit = true;
    // With a limit of 40 and fitted sizes of 31 and 24, both names end up at 24.
    const float size =
        std::min({one->ResolvedFontSize(), two->ResolvedFontSize(), static_cast<float>(NAME_FONT_SIZE)});
    // The exact comparison holds because std::min hands back the limit itself when both names fit.
    // Best fit then stays on.
    if (size == static_cast<float>(NAME_FONT_SIZE)) return;
    // Both names show in the size the longer one needs.
    one->bestFit = two->bestFit = false;
    one->fontSize = two->fontSize = size;
}

void DravikController::OnLocalizationChanged() {
    // Between two people the names come from the settings, so a change of language leaves them
    // alone.
    if (isShuttingDown || !gameData || !gameData->CurrGameSettings()->IsAI) return;
    LocalizeNames();
}

void DravikController::SetMenuIcon(const Engine::SpriteRef& sprite) {
    // A missing sprite keeps the icon already shown.
    if (screen_.menuButtonIcon && sprite) screen_.menuButtonIcon->SetSprite(sprite);
}

void DravikController::ShowInGamePanels(bool show) {
    if (screen_.playerNamesGO) screen_.playerNamesGO->SetActive(show);
    // On mobile the stats panel is neither shown nor hidden here and keeps its state.
    if (!Utils::IsMobile() && screen_.statsPanelGO) screen_.statsPanelGO->SetActive(show);
    if (screen_.sessionScoreGO) screen_.sessionScoreGO->SetActive(show);
    if (screen_.startGameTextGO) screen_.startGameTextGO->SetActive(!show);
}

void DravikController::SetNameLocalizers(bool enabled) {
    if (playerOneNameLoc) playerOneNameLoc->SetEnabled(enabled);
    if (playerTwoNameLoc) playerTwoNameLoc->SetEnabled(enabled);
}

void DravikController::StartClocks() {
    // Stopping the previous routine first keeps a single GameTimeUpdate loop behind this handle.
    clocks_.Stop();
    clocks_ = StartCoroutine(Engine::CallEvery(0.0f, [this] { GameTimeUpdate(); }));
}

}  // namespace DravikGame
