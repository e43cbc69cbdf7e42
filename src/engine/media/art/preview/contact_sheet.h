#pragma once

#include "engine/base/bitmap.h"

namespace Engine::Art::Preview {

// A game screen at the 1080 x 1920 reference size put together from the pictures: tool bar, player
// panels with the turn ring, the board with discs, the column and hint highlights and a winning
// line, the action buttons with their badges.
Bitmap PaintGameScreen();

// The same screen under the result window: the backdrop, the popup with its buttons, confetti.
Bitmap PaintResultScreen();

// The board with discs of all ten colours in its holes, numbered and not, to judge how each colour
// reads against the board.
Bitmap PaintBoardColours();

// Every icon on every round button style, every disc, the panels and the particles on one sheet.
Bitmap PaintPartsSheet();

}  // namespace Engine::Art::Preview
