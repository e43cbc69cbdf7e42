#pragma once

#include "engine/object/game_object.h"

// The templates of the message windows, as the window manager's catalogue lists them.
namespace DravikGame::UI {

Engine::GameObject& AlertPopupTemplate(Engine::GameObject& parent);
Engine::GameObject& InfoPopupTemplate(Engine::GameObject& parent);
Engine::GameObject& PausePopupTemplate(Engine::GameObject& parent);
Engine::GameObject& NotEndedGameFoundPopupTemplate(Engine::GameObject& parent);
Engine::GameObject& RateGameTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
