#pragma once

#include <memory>

#include "app/screen_arranger.h"
#include "engine/object/game_object.h"
#include "game/board/pins_data.h"
#include "game/controller/game_screen_references.h"

namespace DravikGame::App {

// The board of the game screen: the board picture, the parent of the cells with their template,
// the winning line's overlay, the drop pointer and the touch area over it all, written into the
// controller's references, placed by the arranger's layout. The keyboard's focus rests on the board
// during a game.
void BuildBoard(Engine::GameObject& parent, ScreenArranger& arrange, GameScreenReferences& refs);

// The ten disc colours, their pictures painted `discSize` units across.
std::shared_ptr<const PinsData> MakePinsData(float discSize);

}  // namespace DravikGame::App
