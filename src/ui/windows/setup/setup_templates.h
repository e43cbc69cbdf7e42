#pragma once

#include "engine/object/game_object.h"

// The templates of the game setup windows, as the window manager's catalogue lists them.
namespace DravikGame::UI {

Engine::GameObject& GameModePopupTemplate(Engine::GameObject& parent);
Engine::GameObject& AISelectionPopupTemplate(Engine::GameObject& parent);
Engine::GameObject& HumanSelectionPopupTemplate(Engine::GameObject& parent);
Engine::GameObject& ColorSelectionPopupTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
