#pragma once

#include "engine/object/component.h"

namespace DravikGame::UI {

// Keeps the screen awake while a game is being played, when the player asked for it in the
// settings, and gives the screen back to the system's own time-out at every other time: the player
// data's never-sleep setting says what the player wants, this decides when the device applies it.
class ScreenSleepKeeper : public Engine::Component {
public:
    void Update() override;
};

}  // namespace DravikGame::UI
