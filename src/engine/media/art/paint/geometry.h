#pragma once

#include <algorithm>
#include <cmath>

namespace Engine::Art {

inline constexpr float kPi = 3.14159265358979f;

// A point or a vector in pixel coordinates: x to the right, y downwards.
struct Point {
    float x = 0;
    float y = 0;

    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

// Axis-aligned rectangle in pixel coordinates.
struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    Point Center() const { return {x + w / 2, y + h / 2}; }
    RectF Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

// Rectangle of whole pixels, half-open: [x0, x1) x [y0, y1).
struct IntRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    IntRect Intersect(const IntRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    IntRect Expand(int d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

}  // namespace Engine::Art
