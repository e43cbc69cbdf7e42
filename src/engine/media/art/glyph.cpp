/*
 * Builds an icon as one coverage mask and paints it white at the end. Shape methods only scale
 * grid units to pixels and return a path; Add and Cut change the mask at once. Their order
 * matters: a Cut removes what is there so far, and a later Add can fill it again.
 */
#include "engine/media/art/glyph.h"

#include "engine/media/art/paint/stroke.h"

namespace Engine::Art {

Glyph::Glyph(int size)
    : size_(size), unit_(static_cast<float>(size) / kGrid), mask_(IntRect{0, 0, size, size}) {}

Path Glyph::Circle(float x, float y, float r) const {
    return Path::Circle(P(x, y), U(r));
}

Path Glyph::Box(float x, float y, float w, float h, float radius) const {
    return Path::RoundedRect({U(x), U(y), U(w), U(h)}, U(radius));
}

Path Glyph::Polygon(std::initializer_list<Point> gridPoints) const {
    std::vector<Point> points;
    for (Point p : gridPoints)
        points.push_back(P(p.x, p.y));
    Path path;
    path.AddPolygon(std::move(points));
    return path;
}

Path Glyph::Line(std::initializer_list<Point> gridPoints, float width, bool closed) const {
    std::vector<Point> points;
    for (Point p : gridPoints)
        points.push_back(P(p.x, p.y));
    // The width scales with the points, so lines keep their weight relative to the icon.
    return StrokePolyline(points, U(width), closed);
}

Path Glyph::Arc(float x, float y, float r, float a0, float a1, float width) const {
    // The angles are radians and stay unscaled.
    return StrokeArc(P(x, y), U(r), a0, a1, U(width));
}

Glyph& Glyph::Add(const Path& path) {
    mask_.Unite(Rasterize(path, mask_.Rect()));
    return *this;
}

Glyph& Glyph::Cut(const Path& path) {
    mask_.Subtract(Rasterize(path, mask_.Rect()));
    return *this;
}

Bitmap Glyph::ToBitmap() const {
    Canvas canvas(size_, size_);
    canvas.FillMask(mask_, kWhite);
    return canvas.ToBitmap(false);
}

}  // namespace Engine::Art
