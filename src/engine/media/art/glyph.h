#pragma once

#include <initializer_list>

#include "engine/media/art/paint/canvas.h"

namespace Engine::Art {

// Draws one icon on a 24 x 24 grid: shapes are given in grid units, added to or cut out of the
// glyph, and the glyph becomes a white picture at the end.
class Glyph {
public:
    static constexpr float kGrid = 24;

    explicit Glyph(int size);

    Point P(float x, float y) const { return {x * unit_, y * unit_}; }
    float U(float v) const { return v * unit_; }

    // Shapes in grid units.
    Path Circle(float x, float y, float r) const;
    Path Box(float x, float y, float w, float h, float radius = 0) const;
    Path Polygon(std::initializer_list<Point> gridPoints) const;
    Path Line(std::initializer_list<Point> gridPoints, float width, bool closed = false) const;
    Path Arc(float x, float y, float r, float a0, float a1, float width) const;

    Glyph& Add(const Path& path);
    Glyph& Cut(const Path& path);

    Bitmap ToBitmap() const;

private:
    int size_;
    float unit_;
    Mask mask_;
};

}  // namespace Engine::Art
