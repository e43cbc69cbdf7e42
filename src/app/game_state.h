#pragma once

#include "engine/base/json.h"

namespace DravikGame::App {

// Adds the game to the headless `state` line as top-level keys: the board (6 rows of 7 cell values,
// row 0 first, the rules engine's columns), the controller's turn and clock fields, the counters and
// whether their buttons can be used, the session score text, the cells marked by a hint, and the
// top window with the data and callbacks it was opened with.
void WriteGameState(Engine::Json& state);

}  // namespace DravikGame::App
