#pragma once

#include "engine/object/game_object.h"

namespace DravikGame::UI {

// The settings window's template, as the window manager's catalogue lists it.
Engine::GameObject& SettingsPopupTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
