#pragma once

#include "engine/base/bitmap.h"

namespace Engine::Art {

// The game's own icon (menus, the desktop, the browser's installed app): a corner of the board,
// four by four holes, with four yellow discs in a diagonal line among red ones, on a rounded tile
// that fills the square but for a margin for its shadow; below 32 pixels only the yellow line.
// `size` pixels square, transparent outside the tile.
Bitmap PaintAppIcon(int size);

}  // namespace Engine::Art
