#pragma once

#include <vector>

#include "engine/base/bitmap.h"
#include "engine/media/art/paint/paint.h"
#include "engine/media/art/paint/path.h"
#include "engine/media/art/paint/rasterizer.h"

namespace Engine::Art {

// A picture being painted: premultiplied floating-point RGBA, transparent at first. Everything is
// composited source-over; the result becomes an Engine::Bitmap at the end.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    IntRect Bounds() const { return {0, 0, width_, height_}; }

    // Coverage of a path within the canvas, for shapes that are combined before painting.
    Mask Coverage(const Path& path, FillRule rule = FillRule::NonZero) const;

    void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
    // Paints `paint` through a mask; `opacity` scales it.
    void FillMask(const Mask& mask, const Paint& paint, float opacity = 1);
    // Removes what the mask covers (destination-out).
    void Erase(const Mask& mask);
    // Composites a picture with its top left corner at (x, y), each channel multiplied by `tint`.
    void DrawBitmap(const Bitmap& bitmap, int x, int y, Color tint = kWhite);

    Premul At(int x, int y) const { return pixels_[Index(x, y)]; }

    // A copy `extra` pixels wider, column `column` repeated to fill the gap: a picture whose middle
    // is the same all the way across (a board, a bar) is painted narrow and widened at the end.
    Canvas Widened(int column, int extra) const;

    // Straight RGBA8. Dithering spreads rounding over neighbouring pixels so that long, gentle
    // gradients show no bands; exact colours (and full or no alpha) are kept as they are.
    Bitmap ToBitmap(bool dither = true) const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_;
    int height_;
    std::vector<Premul> pixels_;
};

}  // namespace Engine::Art
