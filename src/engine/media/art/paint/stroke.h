#pragma once

#include <vector>

#include "engine/media/art/paint/path.h"

namespace Engine::Art {

// The outline of a line of `width` pixels along `points`, with round caps and round joins. The
// result is a union of segment bands and discs, painted with the non-zero rule.
Path StrokePolyline(const std::vector<Point>& points, float width, bool closed = false);

// A circular arc stroked with round caps; a full turn gives a ring.
Path StrokeArc(Point center, float radius, float a0, float a1, float width);

}  // namespace Engine::Art
