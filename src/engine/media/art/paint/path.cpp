/*
 * Turns shapes into lists of points, flattening curves as they are added, so that a path holds
 * only straight edges. The Add builders pass finished contours to AddOriented, which gives them
 * one turning direction. MoveTo, LineTo and QuadTo write into the contour returned by Current, and
 * open_ tells whether the last contour may still grow.
 */
#include "engine/media/art/paint/path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Art {
namespace {

// Largest distance in pixels between a flattened curve and the true one.
constexpr float kTolerance = 0.1f;

// Shoelace sum in which j trails i and starts at the last point, so that the closing edge counts.
// The square (0,0), (1,0), (1,1), (0,1) gives (0 + 0 + 1 + 1) / 2 = 1.
float SignedArea(const Path::Contour& c) {
    float area = 0;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
        area += c[j].x * c[i].y - c[i].x * c[j].y;
    return area / 2;
}

// Puts the corners of a flattened arc slightly outside the true one, so that the polygon covers
// the same area as the curve instead of falling short of it along every segment.
float EqualAreaRadius(float radius, float segmentAngle) {
    // The polygon's triangle has area R * R * sin(t) / 2 and the arc's sector r * r * t / 2;
    // equating them gives this factor. Tiny angles skip it, because t / sin(t) is 0 / 0 at zero.
    const float t = std::abs(segmentAngle);
    return t < 1e-4f ? radius : radius * std::sqrt(t / std::sin(t));
}

}  // namespace

int ArcSegments(float radius, float angle) {
    // The chord of a segment of angle t deviates from the arc by r * (1 - cos(t / 2)).
    const float r = std::max(radius, 0.5f);
    const float step = 2 * std::acos(std::max(0.0f, 1 - kTolerance / r));
    // At radius 10 the step is 2 * acos(0.99), about 0.283, so a full turn takes 23 segments. The
    // floor of 1e-3 prevents a division by zero when a huge radius rounds the cosine to 1.
    return std::clamp(static_cast<int>(std::ceil(std::abs(angle) / std::max(step, 1e-3f))), 4, 1024);
}

std::vector<Point> ArcPoints(Point center, float radius, float a0, float a1) {
    const int n = ArcSegments(radius, a1 - a0);
    radius = EqualAreaRadius(radius, (a1 - a0) / static_cast<float>(n));
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        points.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return points;
}

void Path::AddOriented(Contour contour) {
    // Fewer than three points enclose no area, so they are dropped silently.
    if (contour.size() < 3) return;
    // Positive area in y-down coordinates: clockwise on screen.
    if (SignedArea(contour) < 0) std::reverse(contour.begin(), contour.end());
    contours_.push_back(std::move(contour));
    open_ = false;
}

Path& Path::AddPolygon(std::vector<Point> points) {
    AddOriented(std::move(points));
    return *this;
}

Path& Path::AddCircle(Point center, float radius) {
    return AddEllipse(center, radius, radius);
}

Path& Path::AddEllipse(Point center, float rx, float ry) {
    const int n = ArcSegments(std::max(rx, ry), 2 * kPi);
    const float grow = EqualAreaRadius(1, 2 * kPi / static_cast<float>(n));
    rx *= grow;
    ry *= grow;
    Contour c;
    c.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        c.push_back({center.x + rx * std::cos(a), center.y + ry * std::sin(a)});
    }
    AddOriented(std::move(c));
    return *this;
}

Path& Path::AddRect(const RectF& r) {
    AddOriented({{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}});
    return *this;
}

Path& Path::AddRoundedRect(const RectF& r, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    if (radius <= 0) return AddRect(r);
    Contour c;
    const Point corners[] = {{r.Right() - radius, r.y + radius},
                             {r.Right() - radius, r.Bottom() - radius},
                             {r.x + radius, r.Bottom() - radius},
                             {r.x + radius, r.y + radius}};
    // With y down, -kPi / 2 points up, so the arcs run from the top right corner clockwise. The
    // straight sides arise between the end of one arc and the start of the next.
    for (int i = 0; i < 4; ++i) {
        const float a0 = -kPi / 2 + static_cast<float>(i) * kPi / 2;
        for (Point p : ArcPoints(corners[i], radius, a0, a0 + kPi / 2))
            c.push_back(p);
    }
    AddOriented(std::move(c));
    return *this;
}

Path& Path::AddAnnularSector(Point center, float innerRadius, float outerRadius, float a0, float a1) {
    // Out along the outer arc and back along the inner one makes a single contour; without an
    // inner radius the centre closes it into a pie slice.
    Contour c = ArcPoints(center, outerRadius, a0, a1);
    if (innerRadius > 0) {
        const std::vector<Point> inner = ArcPoints(center, innerRadius, a1, a0);
        c.insert(c.end(), inner.begin(), inner.end());
    } else {
        c.push_back(center);
    }
    AddOriented(std::move(c));
    return *this;
}

Path::Contour& Path::Current() {
    if (!open_) {
        contours_.emplace_back();
        open_ = true;
    }
    return contours_.back();
}

Path& Path::MoveTo(Point p) {
    // Makes Current begin a new contour, even if the last one was never closed.
    open_ = false;
    Current().push_back(p);
    return *this;
}

Path& Path::LineTo(Point p) {
    Current().push_back(p);
    return *this;
}

Path& Path::QuadTo(Point control, Point end) {
    Contour& c = Current();
    // A copy, since push_back may move the points. In an empty contour the control point stands in
    // for the start.
    const Point start = c.empty() ? control : c.back();
    const float span = (control - start).Length() + (end - control).Length();
    // The flattening error falls with the square of the segment count, hence the root: two legs of
    // 20 pixels give sqrt(40 / 0.1) / 2 = 10 segments.
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(span / kTolerance) / 2)), 2, 256);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1 - t;
        c.push_back(start * (u * u) + control * (2 * u * t) + end * (t * t));
    }
    return *this;
}

Path& Path::Close() {
    if (open_ && contours_.back().size() < 3) contours_.pop_back();
    open_ = false;
    return *this;
}

Path& Path::Append(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    // Keeps a following LineTo from extending the last contour copied from the other path.
    open_ = false;
    return *this;
}

Path Path::Translated(Point d) const {
    Path moved = *this;
    for (Contour& c : moved.contours_)
        for (Point& p : c)
            p = p + d;
    return moved;
}

RectF Path::Bounds() const {
    // The limits start inverted, so the first point replaces all four; if x0 still exceeds x1 at
    // the end, there were no points.
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Contour& c : contours_)
        for (Point p : c) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine::Art
