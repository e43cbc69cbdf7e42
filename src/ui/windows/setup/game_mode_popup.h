#pragma once

#include <array>
#include <memory>

#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/toggle.h"
#include "records/game_settings.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The game mode window (MENU): the opponent (the computer or a second person) and the side the
// player takes. It works on a copy of the current game settings and stores it only on OK, which
// leads on to the difficulty or the names window.
class GameModePopup : public SimplePopup {
public:
    struct Parts {
        // [0] against the computer, [1] against a person.
        std::array<Engine::Ref<Engine::Toggle>, 2> gameEnemy;
        // [0] white (moving second), [1] black (moving first).
        std::array<Engine::Ref<Engine::Toggle>, 2> gameColor;
        Engine::Ref<Engine::Image> playerOnePin, playerTwoPin;
    };
    explicit GameModePopup(Parts parts) : parts_(std::move(parts)) {}

    void Init(const WindowConfig& cfg) override;
    void UpdateUI();
    void OnEnemyToggleClick(bool isAI);
    void OnColorToggleClick(bool isWhite);
    void OnEnemyToggleValueChange(bool isOn);
    void OnColorToggleValueChange(bool isOn);
    void OnOKButtonClick() override;

    const DravikModel::CurrGameSettings* Settings() const { return currGameSettings.get(); }

private:
    void ToggleChanged(bool isOn) const;

    Parts parts_;
    std::shared_ptr<DravikModel::CurrGameSettings> currGameSettings;
    bool isInitialized = false;
};

}  // namespace DravikGame::UI
