#pragma once

#include "app/screen_arranger.h"
#include "engine/object/game_object.h"
#include "game/controller/game_screen_references.h"

namespace DravikGame::App {

// The panels that show a game: each side's disc with the turn ring, name, clock and move count,
// the session score, and the hint and cancel buttons with their counters, placed by the arranger's
// layout. The clocks and counters show in the players' panels. On the phone they belong to the
// panels and hint and cancel stay on the screen; in the browser they form a panel of their own with
// hint and cancel, shown during a game only.
void BuildGamePanels(Engine::GameObject& parent, ScreenArranger& arrange, GameScreenReferences& refs);

}  // namespace DravikGame::App
