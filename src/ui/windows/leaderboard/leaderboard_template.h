#pragma once

#include "engine/object/game_object.h"

namespace DravikGame::UI {

// The leaderboard window's template, as the window manager's catalogue lists it.
Engine::GameObject& LeaderboardPopupTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
