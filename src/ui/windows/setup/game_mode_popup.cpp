#include "ui/windows/setup/game_mode_popup.h"

#include "ui/windows/frame/game_access.h"

namespace DravikGame::UI {

void GameModePopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    GData* data = GameAccess::Data();
    currGameSettings =
        data ? data->CurrGameSettings()->Clone() : std::make_shared<DravikModel::CurrGameSettings>();
    UpdateUI();
    isInitialized = true;
}

void GameModePopup::UpdateUI() {
    DravikController* game = GameAccess::Controller();
    auto show = [game](Engine::Image* image, DravikModel::PinType pin) {
        if (!image) return;
        image->SetSprite(game && game->Pins() ? game->Pins()->GetPinByType(pin) : nullptr);
        // Without its picture the image would be a white square.
        image->SetEnabled(image->sprite != nullptr);
    };
    const GData* data = GameAccess::Data();
    show(parts_.playerOnePin.get(), data ? data->PlayerOnePin : DravikModel::PinType::GREY);
    show(parts_.playerTwoPin.get(), data ? data->PlayerTwoPin : DravikModel::PinType::GREY);
    // Switching a toggle on tells its group, which switches the other one off.
    if (auto& enemy = parts_.gameEnemy[currGameSettings->IsAI ? 0 : 1]) enemy->SetIsOn(true);
    if (auto& color = parts_.gameColor[currGameSettings->IsWhite ? 0 : 1]) color->SetIsOn(true);
}

void GameModePopup::OnEnemyToggleClick(bool isAI) {
    currGameSettings->IsAI = isAI;
}

void GameModePopup::OnColorToggleClick(bool isWhite) {
    currGameSettings->IsWhite = isWhite;
}

void GameModePopup::ToggleChanged(bool isOn) const {
    // Setting the toggles while the window opens is silent.
    if (isInitialized && isOn) PlayClick();
}

void GameModePopup::OnEnemyToggleValueChange(bool isOn) {
    ToggleChanged(isOn);
}

void GameModePopup::OnColorToggleValueChange(bool isOn) {
    ToggleChanged(isOn);
}

void GameModePopup::OnOKButtonClick() {
    UIWindowBase::OnOKButtonClick();
    if (GData* data = GameAccess::Data()) data->SetCurrGameSettings(currGameSettings);
    GameAccess::HideWindow(WindowType::MENU);
    // Closing the next step comes back to the choice of the game mode.
    auto reopenMenu = [] { GameAccess::ShowWindow(MenuData{}); };
    if (currGameSettings->IsAI)
        GameAccess::ShowWindow(AiSelectData{.closeCb = reopenMenu});
    else
        GameAccess::ShowWindow(PlayerSelectData{.closeCb = reopenMenu});
    GameAccess::HideWindow(wType);
}

}  // namespace DravikGame::UI
