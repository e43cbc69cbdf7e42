#pragma once

#include <array>
#include <variant>
#include <vector>

#include "engine/media/art/paint/color.h"
#include "engine/media/art/paint/geometry.h"

namespace Engine::Art {

struct GradientStop {
    float offset;  // 0 to 1 along the gradient
    Color color;
};

// Colour changes along the line from p0 (offset 0) to p1 (offset 1), constant beyond the ends.
struct LinearGradient {
    Point p0;
    Point p1;
    std::vector<GradientStop> stops;
};

// Colour changes from the centre (offset 0) outwards to the ellipse of radii rx, ry (offset 1).
struct RadialGradient {
    Point center;
    float rx;
    float ry;
    std::vector<GradientStop> stops;
};

using Paint = std::variant<Color, LinearGradient, RadialGradient>;

// A paint made ready for use pixel by pixel: gradients are sampled once into a table of
// premultiplied colours, so that colours blend without dark fringes where alpha changes.
class Shader {
public:
    explicit Shader(const Paint& paint);
    // The colour at the middle of pixel (x, y).
    Premul At(int x, int y) const;
    // The colours of pixels x0 to x1 - 1 of row y.
    void Row(int y, int x0, int x1, Premul* out) const;

private:
    enum class Kind { Solid, Linear, Radial };
    static constexpr int kTableSize = 1024;

    void BuildTable(const std::vector<GradientStop>& stops);
    const Premul& Lookup(float t) const {
        const float clamped = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
        return table_[static_cast<std::size_t>(clamped * (kTableSize - 1) + 0.5f)];
    }

    Kind kind_ = Kind::Solid;
    Premul solid_;
    std::vector<Premul> table_;
    // Linear: offset = (p - origin) . axis; radial: offset = |(p - origin) * axis|.
    Point origin_;
    Point axis_;
};

}  // namespace Engine::Art
