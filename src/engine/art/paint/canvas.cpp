/*
 * Composites shapes, masks and bitmaps onto a buffer of premultiplied float pixels, and converts
 * it to 8-bit colour with straight alpha at the end. Fill turns a path into a coverage mask for
 * FillMask, which blends through Over as DrawBitmap does. Since pixels stay in floats until
 * ToBitmap, many faint layers add up without being rounded to bytes one by one.
 */
#include "engine/art/paint/canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine::Art {
namespace {

// A 4 x 4 ordered-dither matrix, as offsets in (-0.5, 0.5) of one step of 8-bit colour.
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

std::uint8_t ToByte(float v, float dither) {
    // The 0.5 rounds to the nearest step and the dither moves that threshold. ToBitmap's offsets
    // stay within 0.47, so 0 and 1 still give exactly 0 and 255.
    const float scaled = std::floor(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f + dither);
    return static_cast<std::uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
}

void Over(Premul& dst, Premul src) {
    const float keep = 1 - src.a;
    dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep};
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_) {}

Mask Canvas::Coverage(const Path& path, FillRule rule) const { return Rasterize(path, Bounds(), rule); }

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule) { FillMask(Coverage(path, rule), paint); }

void Canvas::FillMask(const Mask& mask, const Paint& paint, float opacity) {
    const Shader shader(paint);
    const IntRect r = mask.Rect().Intersect(Bounds());
    for (int y = r.y0; y < r.y1; ++y) {
        // Shifting the row pointer by the mask's left edge lets canvas x index it directly.
        const float* coverage = mask.Row(y) - mask.Rect().x0;
        for (int x = r.x0; x < r.x1; ++x) {
            const float c = coverage[x] * opacity;
            if (c <= 0) continue;
            // Gradients are sampled at the pixel's centre; a solid paint is the same everywhere,
            // so one fixed point will do.
            const Premul src = shader.Solid() ? shader.At(0, 0)
                                              : shader.At(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            Over(pixels_[Index(x, y)], src * c);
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
            // Bitmap pixels have straight alpha, so the tint is applied before the colour is
            // premultiplied.
            const Color c{s[0] / 255.0f * tint.r, s[1] / 255.0f * tint.g, s[2] / 255.0f * tint.b,
                          s[3] / 255.0f * tint.a};
            if (c.a > 0) Over(pixels_[Index(px, py)], Premul::From(c));
        }
}

Bitmap Canvas::ToBitmap(bool dither) const {
    Bitmap out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Premul p = pixels_[Index(x, y)];
            const float d = dither ? (kBayer[y & 3][x & 3] + 0.5f) / 16 - 0.5f : 0.0f;
            std::uint8_t* o = out.Pixel(x, y);
            const float a = std::clamp(p.a, 0.0f, 1.0f);
            o[3] = ToByte(a, d);
            // A pixel whose alpha rounds to 0 has no visible colour, so its colour bytes stay as
            // the new bitmap made them.
            if (o[3] == 0) continue;
            // Dividing by alpha undoes the premultiplication: red 0.25 at alpha 0.5 becomes 0.5,
            // or byte 128 without dither.
            const float inv = 1 / std::max(p.a, 1e-6f);
            o[0] = ToByte(p.r * inv, d);
            o[1] = ToByte(p.g * inv, d);
            o[2] = ToByte(p.b * inv, d);
        }
    return out;
}

}  // namespace Engine::Art
