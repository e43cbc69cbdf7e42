#pragma once

#include "engine/core/game_object.h"
#include "model/records/enums.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame {
class DravikController;
}

namespace DravikGame::UI {

// The colour window (COLOR_SEL), opened from the settings: every disc colour but the other
// player's, the current one highlighted. Choosing one stores it and closes the window; the
// settings save it when they close.
class ColorSelectionPopup : public SimplePopup {
public:
    ColorSelectionPopup(Engine::Template itemTemplate, Engine::Ref<Engine::GameObject> gridRoot)
        : itemTemplate_(std::move(itemTemplate)), gridRoot_(std::move(gridRoot)) {}

    void Init(const WindowConfig& cfg) override;
    void CreatePinButtons();
    void OnColorClick(DravikModel::PinType type);

    bool IsPlayerOne() const { return isPlayerOne; }

private:
    Engine::Template itemTemplate_;
    Engine::Ref<Engine::GameObject> gridRoot_;
    bool isPlayerOne = true;
    Engine::Ref<DravikController> gInstance;
};

}  // namespace DravikGame::UI
