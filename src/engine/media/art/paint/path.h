#pragma once

#include <vector>

#include "engine/media/art/paint/geometry.h"

namespace Engine::Art {

// A shape as closed polygons in pixel coordinates. Curves are flattened into short segments when
// they are added, finely enough that no facet is visible at the size they are added at, so a shape
// is built at the size it will be painted.
class Path {
public:
    using Contour = std::vector<Point>;

    static Path Circle(Point center, float radius) { return Path().AddCircle(center, radius); }
    static Path RoundedRect(const RectF& r, float radius) { return Path().AddRoundedRect(r, radius); }

    // Contours made by the builders below turn the same way, so that overlapping parts of one path
    // add up under the non-zero rule: a path is the union of what was added to it.
    Path& AddPolygon(std::vector<Point> points);
    Path& AddCircle(Point center, float radius);
    Path& AddEllipse(Point center, float rx, float ry);
    Path& AddRect(const RectF& r);
    Path& AddRoundedRect(const RectF& r, float radius);
    // A ring sector between two radii from angle a0 to a1 (radians, clockwise on screen from the
    // positive x axis).
    Path& AddAnnularSector(Point center, float innerRadius, float outerRadius, float a0, float a1);

    // Free-form contour: MoveTo starts one, the others extend it, Close ends it (the last point
    // joins the first). Unlike the builders, a free-form contour keeps the direction it was drawn in.
    Path& MoveTo(Point p);
    Path& LineTo(Point p);
    Path& QuadTo(Point control, Point end);
    Path& Close();

    // Adds every contour of another path: the union of both under the non-zero rule.
    Path& Append(const Path& other);

    Path Translated(Point d) const;
    bool Empty() const { return contours_.empty(); }
    const std::vector<Contour>& Contours() const { return contours_; }
    RectF Bounds() const;

private:
    void AddOriented(Contour contour);
    Contour& Current();

    std::vector<Contour> contours_;
    bool open_ = false;
};

// How many segments make an arc of `radius` pixels over `angle` radians look round.
int ArcSegments(float radius, float angle);

// Points along a circular arc, ends included.
std::vector<Point> ArcPoints(Point center, float radius, float a0, float a1);

}  // namespace Engine::Art
