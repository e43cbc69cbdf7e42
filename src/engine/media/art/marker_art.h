#pragma once

#include "engine/base/bitmap.h"
#include "engine/media/art/nine_slice.h"

namespace Engine::Art {

// Overlays of one board cell, white so that the board view can tint them (the column highlight is
// shown in white at 0.75 alpha, the hint in green). Both leave the disc in the hole visible.
// `holeFraction` is the hole's radius over the cell's side (see BoardLayout).
Bitmap PaintCellHighlight(int size, float holeFraction);
Bitmap PaintHintHighlight(int size, float holeFraction);
// The hint's ring over a filled hole, for a cell that a hint marks: tinted in the hint's
// half-strength green, a ring alone would hardly show on the dark hole.
Bitmap PaintHintMark(int size, float holeFraction);

// The glowing ring (#FFE082) around the disc icon of the side to move. A disc picture of
// kTurnRingDiscFraction of the ring's side fits inside it.
inline constexpr float kTurnRingDiscFraction = 0.66f;
Bitmap PaintTurnRing(int size);

// The keyboard's focus around a control whose corners are rounded by `radius` units (half its side
// for a round one): a ring of kFocus (#FFE082) kFocusRingWidth units wide, kFocusRingGap units out
// from the control's edge, with a dark (#0A1A38) outline of kFocusOutline units outside it. The
// inside is clear. `scale` is pixels per unit; the outset is the whole ring's.
inline constexpr float kFocusRingGap = 3;
inline constexpr float kFocusRingWidth = 6;
inline constexpr float kFocusOutline = 2;
NineSlice PaintFocusRing(float radius, float scale);

// The winning line: a bright rounded stroke in a soft golden glow, `thickness` pixels across with
// its glow. It stretches along its length only; the line itself is about a third of the thickness.
NineSlice PaintWinLine(int thickness);

}  // namespace Engine::Art
