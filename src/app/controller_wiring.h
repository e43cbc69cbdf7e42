#pragma once

#include "engine/toolkit/widgets/button.h"
#include "game/controller/dravik_controller.h"

namespace DravikGame::App {

// The player data the game controller holds, or none while there is no controller.
inline GData* ControllerData() {
    DravikController* controller = DravikController::Instance();
    return controller ? &controller->Data() : nullptr;
}

// Runs a controller operation when the button is clicked, if there is a controller then.
template <class Operation>
void Wire(Engine::Button& button, Operation operation) {
    button.onClick.AddListener([operation] {
        if (DravikController* controller = DravikController::Instance()) (controller->*operation)();
    });
}

}  // namespace DravikGame::App
