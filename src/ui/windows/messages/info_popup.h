#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The information window (INFO): one message in a box of the caller's size, with an OK button that
// closes it the usual way ("closeCb" runs).
class InfoPopup : public SimplePopup {
public:
    static constexpr float DEFAULT_WIDTH = 1240, DEFAULT_HEIGHT = 500;
    // The size without any data: the message that advertising is blocked.
    static constexpr float NO_DATA_WIDTH = 1360, NO_DATA_HEIGHT = 670;
    static inline const std::string DEFAULT_TEXT = "ads_blocked";
    // Insets of the message when there is no OK button.
    static constexpr Engine::Vector2 TEXT_INSET{40, 20};

    struct Parts {
        Engine::Ref<Engine::GameObject> backgroundTransform;
        Engine::Ref<Engine::GameObject> infoText;
        Engine::Ref<Engine::GameObject> okBtn;
    };
    explicit InfoPopup(Parts parts) : parts_(std::move(parts)) {}

    void Init(const WindowConfig& cfg) override;

private:
    Parts parts_;
};

}  // namespace DravikGame::UI
