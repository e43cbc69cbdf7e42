#pragma once

#include "engine/media/art/paint/mask.h"
#include "engine/media/art/paint/path.h"

namespace Engine::Art {

enum class FillRule { NonZero, EvenOdd };

// The coverage of `path` within `clip`: for every pixel the fraction of its area inside the shape.
// Each pixel row is sampled on sixteen sub-scanlines, and along each of them coverage is exact, so
// edges get smooth anti-aliasing in every direction. The mask spans the path's bounds within `clip`.
Mask Rasterize(const Path& path, const IntRect& clip, FillRule rule = FillRule::NonZero);

}  // namespace Engine::Art
