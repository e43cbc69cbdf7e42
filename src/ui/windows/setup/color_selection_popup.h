#pragma once

#include "engine/object/game_object.h"
#include "records/enums.h"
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
    // `player` says whose colour is chosen.
    ColorSelectionPopup(Engine::Template itemTemplate, Engine::Ref<Engine::GameObject> gridRoot,
                        Engine::Ref<Engine::GameObject> player)
        : itemTemplate_(std::move(itemTemplate)),
          gridRoot_(std::move(gridRoot)),
          player_(std::move(player)) {}

    void Init(const WindowConfig& cfg) override;
    void CreatePinButtons();
    void OnColorClick(DravikModel::PinType type);

private:
    Engine::Template itemTemplate_;
    Engine::Ref<Engine::GameObject> gridRoot_;
    Engine::Ref<Engine::GameObject> player_;
    bool isPlayerOne = true;
    Engine::Ref<DravikController> gInstance;
};

}  // namespace DravikGame::UI
