#pragma once

#include "engine/object/game_object.h"

// The templates of the statistics window and of the rating's explanation, as the window manager's
// catalogue lists them.
namespace DravikGame::UI {

Engine::GameObject& StatisticsPopupTemplate(Engine::GameObject& parent);
Engine::GameObject& RatingInfoPopupTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
