#pragma once

#include "game/controller/ads_manager_api.h"
#include "game/controller/dravik_controller.h"
#include "game/windows/windows_manager_api.h"
#include "model/data/gdata.h"

// How windows reach the game: the controller with the player's data, the ads manager, and the
// window manager. Each may be missing (a window shown without the game screen); callers then
// skip what needs it.
namespace DravikGame::UI::GameAccess {

inline DravikController* Controller() {
    return DravikController::Instance();
}

inline GData* Data() {
    DravikController* controller = Controller();
    return controller ? &controller->Data() : nullptr;
}

// The clocks of the game stand still while the hold lives (none without a game screen).
inline PauseHold PauseGame(PauseReason reason) {
    DravikController* controller = Controller();
    return controller ? controller->PauseGame(reason) : PauseHold();
}

inline IAdsManager* Ads() {
    return IAdsManager::Instance();
}

inline void ShowWindow(const WindowConfig& cfg) {
    Windows::Show(cfg);
}

inline void HideWindow(WindowType type) {
    Windows::Hide(type);
}

}  // namespace DravikGame::UI::GameAccess
