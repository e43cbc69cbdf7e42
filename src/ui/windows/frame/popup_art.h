#pragma once

#include "engine/object/sprite.h"

// The picture only windows use, painted at the screen's pixel size and kept for reuse. Sizes are
// reference units.
namespace DravikGame::UI::PopupArt {

// The glowing ring that marks the chosen disc colour.
Engine::SpriteRef SelectionRing(float size);

}  // namespace DravikGame::UI::PopupArt
