/*
 * Paints shapes and pictures onto a grid of premultiplied float pixels and converts it to 8-bit
 * straight alpha at the end. Fill rasterizes a path into a Mask and hands it to FillMask, which
 * takes colours from a Shader and blends them row by row. DrawBitmap blends through the same Over,
 * while Erase scales down what is already there. Calls act on the pixels in the order they are
 * made, so a later shape covers an earlier one.
 */
#include "engine/media/art/paint/canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine::Art {
namespace {

// A 4 x 4 ordered-dither matrix (sixteenths of one step of 8-bit colour).
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Both colours must be premultiplied. A source of alpha 0.5 over a pixel of alpha 0.5 gives 0.5 +
// 0.5 * 0.5 = 0.75.
inline void Over(Premul& dst, Premul src) {
    const float keep = 1 - src.a;
    dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep};
}

}  // namespace

// Negative sizes become zero. The pixel count uses the clamped members, so these must stay
// declared before pixels_.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_) {}

Mask Canvas::Coverage(const Path& path, FillRule rule) const {
    return Rasterize(path, Bounds(), rule);
}

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule) {
    FillMask(Coverage(path, rule), paint);
}

void Canvas::FillMask(const Mask& mask, const Paint& paint, float opacity) {
    const Shader shader(paint);
    const IntRect r = mask.Rect().Intersect(Bounds());
    if (r.Empty()) return;
    const bool solid = std::holds_alternative<Color>(paint);
    std::vector<Premul> colors(solid ? 1 : static_cast<std::size_t>(r.Width()));
    if (solid) shader.Row(r.y0, r.x0, r.x0 + 1, colors.data());
    for (int y = r.y0; y < r.y1; ++y) {
        // A mask may reach past the canvas, as padded shadows do, so its clipped columns are
        // skipped: one starting at x = -5 is read from its sixth value.
        const float* coverage = mask.Row(y) + (r.x0 - mask.Rect().x0);
        if (!solid) shader.Row(y, r.x0, r.x1, colors.data());
        Premul* dst = pixels_.data() + Index(r.x0, y);
        for (int i = 0; i < r.Width(); ++i) {
            const float c = coverage[i] * opacity;
            if (c > 0) Over(dst[i], colors[solid ? 0 : static_cast<std::size_t>(i)] * c);
        }
    }
}

void Canvas::Erase(const Mask& mask) {
    const IntRect r = mask.Rect().Intersect(Bounds());
    for (int y = r.y0; y < r.y1; ++y) {
        const float* coverage = mask.Row(y) - mask.Rect().x0;
        for (int x = r.x0; x < r.x1; ++x)
            pixels_[Index(x, y)] = pixels_[Index(x, y)] * (1 - coverage[x]);
    }
}

void Canvas::DrawBitmap(const Bitmap& bitmap, int x, int y, Color tint) {
    const IntRect r = IntRect{x, y, x + bitmap.width, y + bitmap.height}.Intersect(Bounds());
    for (int py = r.y0; py < r.y1; ++py)
        for (int px = r.x0; px < r.x1; ++px) {
            const std::uint8_t* s = bitmap.Pixel(px - x, py - y);
            const Color c{s[0] / 255.0f * tint.r, s[1] / 255.0f * tint.g, s[2] / 255.0f * tint.b,
                          s[3] / 255.0f * tint.a};
            if (c.a > 0) Over(pixels_[Index(px, py)], Premul::From(c));
        }
}

Canvas Canvas::Widened(int column, int extra) const {
    extra = std::max(extra, 0);
    column = std::clamp(column, 0, std::max(width_ - 1, 0));
    Canvas wide(width_ + extra, height_);
    if (width_ == 0) return wide;
    for (int y = 0; y < height_; ++y) {
        const Premul* from = pixels_.data() + Index(0, y);
        Premul* to = wide.pixels_.data() + wide.Index(0, y);
        std::copy(from, from + column, to);
        // With width 10, column 4 and extra 3, columns 0 to 3 are copied, 4 to 6 repeat column 4,
        // and the old 4 to 9 land on 7 to 12.
        std::fill(to + column, to + column + extra, from[column]);
        std::copy(from + column, from + width_, to + column + extra);
    }
    return wide;
}

Bitmap Canvas::ToBitmap(bool dither) const {
    Bitmap out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        float rowDither[4];
        for (int i = 0; i < 4; ++i)
            rowDither[i] = dither ? (kBayer[y & 3][i] + 0.5f) / 16 : 0.5f;
        const Premul* p = pixels_.data() + Index(0, y);
        std::uint8_t* o = out.Pixel(0, y);
        for (int x = 0; x < width_; ++x, ++p, o += 4) {
            // Rounding down after adding an offset in (0, 1): 0.5 rounds to nearest, the pattern
            // spreads the rounding of gentle gradients over neighbouring pixels.
            const float d = rowDither[x & 3];
            const float a = std::clamp(p->a, 0.0f, 1.0f);
            o[3] = static_cast<std::uint8_t>(std::min(static_cast<int>(a * 255 + d), 255));
            // An alpha of zero always ends here, which keeps the division below from ever seeing
            // it.
            if (o[3] == 0) continue;
            // Undoes the premultiplication and scales to bytes in one factor: red 0.25 at alpha
            // 0.5 becomes 0.25 * 510 = 127.5.
            const float scale = p->a >= 1 ? 255.0f : 255 / p->a;
            o[0] =
                static_cast<std::uint8_t>(std::min(static_cast<int>(std::max(p->r * scale, 0.0f) + d), 255));
            o[1] =
                static_cast<std::uint8_t>(std::min(static_cast<int>(std::max(p->g * scale, 0.0f) + d), 255));
            o[2] =
                static_cast<std::uint8_t>(std::min(static_cast<int>(std::max(p->b * scale, 0.0f) + d), 255));
        }
    }
    return out;
}

}  // namespace Engine::Art
