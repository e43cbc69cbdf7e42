#pragma once

#include "engine/base/bitmap.h"

namespace Engine::Art {

// The screen's background: a vertical gradient from deep navy to blue with a soft light behind the
// upper middle. Gentle enough to be painted small and stretched.
Bitmap PaintBackground(int width, int height);

enum class ConfettiShape { Strip, Circle, Curl, Star };
inline constexpr int kConfettiShapeCount = 4;

// A piece of confetti in white with its own light and shade, for the particle system to tint in the
// players' colours and gold.
Bitmap PaintConfetti(ConfettiShape shape, int size);

// A four-pointed twinkle in a soft glow, white for tinting.
Bitmap PaintSparkle(int size);

// General-purpose white masks with anti-aliased edges.
Bitmap PaintCircleMask(int size);
Bitmap PaintRoundedRectMask(int width, int height, float radius);

}  // namespace Engine::Art
