#pragma once

#include "engine/object/game_object.h"

namespace DravikGame::UI {

// The store window: the title and its note, then one row per bonus (its icon, the count the player
// has, and the button that gives one more for a video), and the close button.
Engine::GameObject& StorePopupTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
