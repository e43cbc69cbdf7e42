#pragma once

#include "engine/object/component.h"

namespace DravikGame::UI {

// Keeps the device's screen time-out on the player data's never-sleep setting for as long as the game
// runs, in menus and windows as much as during play: data loaded or changed by any path reach the
// device at the next update.
class ScreenSleepKeeper : public Engine::Component {
public:
    void Update() override;
};

}  // namespace DravikGame::UI
