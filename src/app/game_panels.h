#pragma once

#include "app/screen_layout.h"
#include "engine/object/game_object.h"
#include "game/controller/game_screen_references.h"

namespace DravikGame::App {

// The panels that show a game: each side's disc with the turn ring, name, clock and move count,
// the session score, and the hint and cancel buttons with their counters. On the portrait screen
// the clocks and counters sit in the players' panels; on the landscape screen they form a panel of
// their own below them, which also holds hint and cancel.
void BuildGamePanels(Engine::GameObject& parent, const ScreenLayout& layout, GameScreenReferences& refs);

}  // namespace DravikGame::App
