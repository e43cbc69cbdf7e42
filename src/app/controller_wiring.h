#pragma once

#include "engine/ui/button.h"
#include "game/controller/dravik_controller.h"

namespace DravikGame::App {

// Runs a controller operation when the button is clicked, if there is a controller then.
template <class Operation>
void Wire(Engine::Button& button, Operation operation) {
    button.onClick.AddListener([operation] {
        if (DravikController* controller = DravikController::Instance()) (controller->*operation)();
    });
}

}  // namespace DravikGame::App
