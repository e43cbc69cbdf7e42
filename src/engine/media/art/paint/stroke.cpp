/*
 * Builds strokes as fillable paths out of simple overlapping pieces: a disc at each point for caps
 * and joins, and a rectangle or ring sector for each stretch between. The pieces come from Path's
 * builders and turn the same way, so their overlaps do not cancel under the non-zero rule.
 */
#include "engine/media/art/paint/stroke.h"

#include <cmath>

namespace Engine::Art {

Path StrokePolyline(const std::vector<Point>& points, float width, bool closed) {
    Path path;
    const float half = width / 2;
    if (points.empty() || half <= 0) return path;
    for (Point p : points)
        path.AddCircle(p, half);
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % points.size()];
        const Point d = b - a;
        const float length = d.Length();
        // Coinciding points have no direction to divide by, and their discs already cover the
        // spot.
        if (length < 1e-4f) continue;
        // The segment's normal, half a width long: for d = (10, 0) and width 4 it is (0, 2).
        const Point n{-d.y / length * half, d.x / length * half};
        path.AddPolygon({a + n, b + n, b - n, a - n});
    }
    return path;
}

Path StrokeArc(Point center, float radius, float a0, float a1, float width) {
    Path path;
    const float half = width / 2;
    if (std::abs(a1 - a0) >= 2 * kPi - 1e-4f) {
        // A full ring: the outer circle minus the inner one, drawn as two half rings so that each
        // contour stays simple.
        path.AddAnnularSector(center, radius - half, radius + half, 0, kPi);
        path.AddAnnularSector(center, radius - half, radius + half, kPi, 2 * kPi);
        return path;
    }
    path.AddAnnularSector(center, radius - half, radius + half, a0, a1);
    path.AddCircle({center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)}, half);
    path.AddCircle({center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)}, half);
    return path;
}

}  // namespace Engine::Art
