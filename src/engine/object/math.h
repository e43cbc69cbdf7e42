/*
 * Small value types for positions, colours and rectangles, with the arithmetic that layout and
 * drawing build on. They hold plain floats and share no state, so copies are independent.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
    // Component by component, not a dot product: a size times an anchor or pivot fraction gives a
    // point within that size.
    friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vector2 operator/(Vector2 a, float k) { return {a.x / k, a.y / k}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    float Length() const { return std::hypot(x, y); }
};

// Colour with straight alpha, each channel 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // 0xRRGGBB with a separate alpha.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r 1, g 128/255 (about 0.5) and b 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// An axis-aligned rectangle: x and y are its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    Rect Intersect(const Rect& o) const {
        const float x0 = std::fmax(x, o.x), y0 = std::fmax(y, o.y);
        const float x1 = std::fmin(xMax(), o.xMax()), y1 = std::fmin(yMax(), o.yMax());
        // Rectangles that don't overlap give a size of zero, never a negative one: spans 0 to 10
        // and 20 to 30 meet at x 20 with width 0.
        return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;

inline Vector2 Rotate(Vector2 v, float degrees) {
    // Unrotated vectors come back exactly, without trigonometry or its rounding.
    if (degrees == 0.0f) return v;
    const float c = std::cos(degrees * DEG_TO_RAD), s = std::sin(degrees * DEG_TO_RAD);
    // Positive degrees turn counter-clockwise where y grows upwards: (1, 0) by 90 becomes about
    // (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Engine
