/*
 * Turns a Paint into premultiplied colours for rows of pixels. The constructor reduces a gradient
 * to an origin, an axis and a table of colours, and Row then converts each pixel centre to an
 * offset and looks it up. At is a Row of one pixel.
 */
#include "engine/media/art/paint/paint.h"

#include <algorithm>
#include <cmath>

namespace Engine::Art {
namespace {

// Mixing premultiplied colours keeps the hidden colour of a fully transparent stop from tinting
// the blend.
Premul Mix(Premul a, Premul b, float t) {
    return a * (1 - t) + b * t;
}

}  // namespace

Shader::Shader(const Paint& paint) {
    if (const auto* solid = std::get_if<Color>(&paint)) {
        solid_ = Premul::From(*solid);
    } else if (const auto* linear = std::get_if<LinearGradient>(&paint)) {
        kind_ = Kind::Linear;
        const Point d = linear->p1 - linear->p0;
        const float lengthSquared = std::max(d.x * d.x + d.y * d.y, 1e-6f);
        origin_ = linear->p0;
        // Dividing by the squared length makes the dot product with this axis 0 at p0 and 1 at p1.
        // From (0, 0) to (10, 0) the axis is (0.1, 0), so x = 5 gives 0.5. The floor above avoids
        // dividing by zero when both points coincide.
        axis_ = d * (1 / lengthSquared);
        BuildTable(linear->stops);
    } else if (const auto* radial = std::get_if<RadialGradient>(&paint)) {
        kind_ = Kind::Radial;
        origin_ = radial->center;
        axis_ = {1 / std::max(radial->rx, 1e-3f), 1 / std::max(radial->ry, 1e-3f)};
        BuildTable(radial->stops);
    }
}

void Shader::BuildTable(const std::vector<GradientStop>& stops) {
    table_.resize(kTableSize);
    if (stops.empty()) return;
    std::size_t s = 0;
    for (int i = 0; i < kTableSize; ++i) {
        const float t = static_cast<float>(i) / (kTableSize - 1);
        // The stop index only moves forward as t grows, so stops must be sorted by offset.
        while (s + 1 < stops.size() && stops[s + 1].offset < t)
            ++s;
        const GradientStop& a = stops[s];
        const GradientStop& b = stops[std::min(s + 1, stops.size() - 1)];
        const float span = b.offset - a.offset;
        // For stops at 0.2 and 0.6, t = 0.4 gives 0.5. Past the last stop both ends are the same
        // stop, the span is 0 and its colour is held.
        const float f =
            span > 0 ? std::clamp((t - a.offset) / span, 0.0f, 1.0f) : (t < a.offset ? 0.0f : 1.0f);
        table_[static_cast<std::size_t>(i)] = Mix(Premul::From(a.color), Premul::From(b.color), f);
    }
}

Premul Shader::At(int x, int y) const {
    Premul p;
    Row(y, x, x + 1, &p);
    return p;
}

void Shader::Row(int y, int x0, int x1, Premul* out) const {
    const float py = static_cast<float>(y) + 0.5f - origin_.y;
    switch (kind_) {
        case Kind::Solid:
            std::fill(out, out + (x1 - x0), solid_);
            return;
        case Kind::Linear: {
            // The offset grows by the same step from pixel to pixel.
            const float step = axis_.x;
            float t = (static_cast<float>(x0) + 0.5f - origin_.x) * axis_.x + py * axis_.y;
            for (int x = x0; x < x1; ++x, t += step)
                *out++ = Lookup(t);
            return;
        }
        case Kind::Radial: {
            // Offsets are scaled by the inverse radii, so the distance is 1 on the ellipse's edge.
            const float dy = py * axis_.y;
            for (int x = x0; x < x1; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - origin_.x) * axis_.x;
                *out++ = Lookup(std::sqrt(dx * dx + dy * dy));
            }
            return;
        }
    }
}

}  // namespace Engine::Art
