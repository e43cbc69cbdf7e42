#pragma once

#include "engine/base/bitmap.h"
#include "engine/media/art/paint/color.h"

namespace Engine::Art {

// The ten disc colours, in the order (and with the values) of the game's PinType.
enum class DiscColor { GREY, BLACK, BLUE, BROWN, GREEN, LIGHT_BLUE, LIGHT_GREEN, PINK, RED, YELLOW };
inline constexpr int kDiscColorCount = 10;

// The disc's body fills this fraction of the picture's side (as a diameter); the rest is room for
// its shadow.
inline constexpr float kDiscBodyFraction = 0.92f;

Color DiscBaseColor(DiscColor color);

// The colour of a move number written on the disc: white, or near-black on the light discs.
Color DiscNumberColor(DiscColor color);

// Side of a disc picture whose body sits snugly in a hole of the given radius, leaving a thin dark
// ring of the hole around it.
int DiscSizeForHole(float holeRadius);

// A glossy disc: lighter in the middle, darker towards the rim, with a highlight at the upper left
// and a darker edge. Its middle stays calm so that a move number drawn on top stays readable.
Bitmap PaintDisc(DiscColor color, int size);

}  // namespace Engine::Art
