#pragma once

#include "engine/core/game_object.h"

// The tool bar's and action buttons' icons, built from shapes inside a square object.
namespace DravikGame::UI::Icons {

enum class Icon { Menu, Pause, Settings, Store, Leaderboard, Hint, Cancel, Close };

// Adds the icon over the whole of `object`, in white.
void Add(Engine::GameObject& object, Icon icon);

}  // namespace DravikGame::UI::Icons
