#pragma once

#include "engine/object/game_object.h"
#include "engine/object/math.h"

// The pictures of the tutorial's pages, drawn from the game's own art: the board, discs, the win
// line, the hint and cancel buttons, the statistics panel and the saved-games list.
namespace DravikGame::UI::TutorialPictures {

// Every picture is laid out in a box of this size; the screen scales it to the room it has.
inline constexpr Engine::Vector2 SIZE{880, 760};

// The picture of page `page` (1 to 6) as a child of `parent`, `SIZE` across and centred on
// `centre` (top-left coordinates of the parent); a page without a picture gets an empty box.
Engine::GameObject& Page(Engine::GameObject& parent, int page, Engine::Vector2 centre);

}  // namespace DravikGame::UI::TutorialPictures
