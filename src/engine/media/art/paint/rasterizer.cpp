/*
 * Converts a path to per-pixel coverage by sweeping pixel rows from top to bottom. BuildEdges
 * lists the path's edges sorted by their upper end, and Rasterize keeps those touching the current
 * row in an active list. On each sub-scanline the sorted crossings bound the inside spans, which
 * RowAccumulator sums until Flush writes the finished row to the mask.
 */
#include "engine/media/art/paint/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace Engine::Art {
namespace {

constexpr int kSubScanlines = 16;

struct Edge {
    float y0, y1;  // y0 < y1
    float x0;      // x at y0
    float slope;   // dx / dy
    int winding;   // +1 for an edge drawn downwards, -1 upwards
};

struct Crossing {
    float x;
    int winding;
};

std::vector<Edge> BuildEdges(const Path& path) {
    std::vector<Edge> edges;
    for (const Path::Contour& c : path.Contours()) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            Point a = c[i];
            Point b = c[(i + 1) % c.size()];
            // A horizontal edge would divide by zero in the slope, and the sloping edges beside it
            // already bound the area.
            if (a.y == b.y) continue;
            int winding = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                winding = -1;
            }
            edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), winding});
        }
    }
    // Rasterize takes edges in this order with a single index that never goes back.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
    return edges;
}

// Accumulates the coverage of horizontal spans in one pixel row: `cover` takes the partial pixels
// at span ends, `delta` marks where runs of fully covered pixels start and stop.
class RowAccumulator {
public:
    // The extra entries are needed because a span ending at the right border has ib equal to
    // width_. The members' declaration order matters too: delta_ reads cover_.size(), and minX_
    // reads width_.
    RowAccumulator(int x0, int width)
        : x0_(x0), width_(width), cover_(static_cast<std::size_t>(width) + 2), delta_(cover_.size()) {}

    // A span from 1.25 to 3.5 at weight 1 puts 0.75 in cover_[1] and 0.5 in cover_[3], and sets
    // delta_[2] to +1 and delta_[3] to -1, so that Flush gives pixel 2 full coverage. The cost is
    // the same however long the span is.
    void AddSpan(float xa, float xb, float weight) {
        xa = std::clamp(xa - static_cast<float>(x0_), 0.0f, static_cast<float>(width_));
        xb = std::clamp(xb - static_cast<float>(x0_), 0.0f, static_cast<float>(width_));
        if (xb <= xa) return;
        const int ia = static_cast<int>(xa);
        const int ib = static_cast<int>(xb);
        if (ia == ib) {
            cover_[ia] += (xb - xa) * weight;
        } else {
            cover_[ia] += (static_cast<float>(ia + 1) - xa) * weight;
            delta_[ia + 1] += weight;
            delta_[ib] -= weight;
            cover_[ib] += (xb - static_cast<float>(ib)) * weight;
        }
        minX_ = std::min(minX_, ia);
        maxX_ = std::max(maxX_, ib);
    }

    // Writes the row's coverage and clears the accumulator for the next row.
    void Flush(float* out) {
        // With no span since the last flush, the output row is left untouched.
        if (minX_ > maxX_) return;
        float run = 0;
        for (int x = minX_; x <= std::min(maxX_, width_ - 1); ++x) {
            run += delta_[x];
            out[x] = std::min(1.0f, std::abs(cover_[x] + run));
        }
        // Clears only the range that spans touched, up to maxX_ itself, which can be one past the
        // last pixel written.
        std::fill(cover_.begin() + minX_, cover_.begin() + maxX_ + 1, 0.0f);
        std::fill(delta_.begin() + minX_, delta_.begin() + maxX_ + 1, 0.0f);
        minX_ = width_;
        maxX_ = -1;
    }

private:
    int x0_;
    int width_;
    std::vector<float> cover_;
    std::vector<float> delta_;
    int minX_ = width_;
    int maxX_ = -1;
};

}  // namespace

Mask Rasterize(const Path& path, const IntRect& clip, FillRule rule) {
    if (path.Empty()) return {};
    const RectF b = path.Bounds();
    // Rounded outwards, with one spare pixel to the right and below, before the clip is applied.
    const IntRect bounds{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
                         static_cast<int>(std::ceil(b.Right())) + 1,
                         static_cast<int>(std::ceil(b.Bottom())) + 1};
    Mask mask(bounds.Intersect(clip));
    if (mask.Empty()) return mask;
    const IntRect& r = mask.Rect();

    const std::vector<Edge> edges = BuildEdges(path);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    RowAccumulator row(r.x0, r.Width());
    constexpr float weight = 1.0f / kSubScanlines;

    for (int y = r.y0; y < r.y1; ++y) {
        const float top = static_cast<float>(y);
        const float bottom = top + 1;
        std::erase_if(active, [top](const Edge* e) { return e->y1 <= top; });
        while (next < edges.size() && edges[next].y0 < bottom) {
            // Edges that end above the clip are passed over here without ever becoming active.
            if (edges[next].y1 > top) active.push_back(&edges[next]);
            ++next;
        }
        if (active.empty()) continue;
        for (int s = 0; s < kSubScanlines; ++s) {
            // Samples lie in the middle of their strips: the first at top + 1/32, the last at top
            // + 31/32.
            const float sy = top + (static_cast<float>(s) + 0.5f) * weight;
            crossings.clear();
            for (const Edge* e : active)
                if (e->y0 <= sy && sy < e->y1)
                    crossings.push_back({e->x0 + (sy - e->y0) * e->slope, e->winding});
            // Few crossings per sub-scanline, nearly in order from the last one: insertion sort.
            for (std::size_t i = 1; i < crossings.size(); ++i)
                for (std::size_t j = i; j > 0 && crossings[j].x < crossings[j - 1].x; --j)
                    std::swap(crossings[j], crossings[j - 1]);
            int winding = 0;
            // The span after crossing i runs to crossing i + 1, so the last one opens none. Two
            // overlapping contours that turn the same way give windings 1, 2, 1: all inside under
            // NonZero, while EvenOdd leaves out the middle.
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += rule == FillRule::NonZero ? crossings[i].winding : 1;
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (inside) row.AddSpan(crossings[i].x, crossings[i + 1].x, weight);
            }
        }
        row.Flush(mask.Row(y));
    }
    return mask;
}

}  // namespace Engine::Art
