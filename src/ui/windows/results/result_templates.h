#pragma once

#include "engine/object/game_object.h"

// The templates of the four result windows, as the window manager's catalogue lists them.
namespace DravikGame::UI {

Engine::GameObject& WinPopupTemplate(Engine::GameObject& parent);
Engine::GameObject& LosePopupTemplate(Engine::GameObject& parent);
Engine::GameObject& DrawPopupTemplate(Engine::GameObject& parent);
Engine::GameObject& HumanResultsPopupTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
