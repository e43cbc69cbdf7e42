#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The information window (INFO): one message in a box of the caller's size, with an OK button that
// closes it the usual way ("closeCb" runs).
class InfoPopup : public SimplePopup {
public:
    struct Parts {
        Engine::Ref<Engine::GameObject> backgroundTransform;
        Engine::Ref<Engine::GameObject> infoText;
    };
    explicit InfoPopup(Parts parts) : parts_(std::move(parts)) {}

    void Init(const WindowConfig& cfg) override;

private:
    Parts parts_;
};

}  // namespace DravikGame::UI
