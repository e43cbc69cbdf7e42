/*
 * Builds soft shadows and glows by rasterizing a path into a mask, blurring it and painting a
 * colour through it with Canvas::FillMask.
 */
#include "engine/media/art/paint/effects.h"

#include <cmath>

namespace Engine::Art {

int BlurMargin(float sigma) {
    return static_cast<int>(std::ceil(3 * sigma)) + 2;
}

void DropShadow(Canvas& canvas, const Path& path, const Shadow& shadow) {
    const int margin = BlurMargin(shadow.blur);
    // Rasterizing beyond the canvas lets a shape just outside it still cast its blur inside; the
    // second margin gives that blur room to fade.
    Mask mask = Rasterize(path.Translated(shadow.offset), canvas.Bounds().Expand(margin)).Padded(margin);
    canvas.FillMask(mask.Blur(shadow.blur), shadow.color);
}

void InnerShadow(Canvas& canvas, const Path& path, const Shadow& shadow) {
    const Mask shape = canvas.Coverage(path);
    if (shape.Empty()) return;
    const int margin = BlurMargin(shadow.blur) + static_cast<int>(std::ceil(shadow.offset.Length()));
    // Everything outside the moved shape casts the shadow: blur(1 - moved) = 1 - blur(moved), and
    // the padding counts as outside.
    Mask shadowed = Rasterize(path.Translated(shadow.offset), shape.Rect().Expand(margin));
    // The inversion must follow the padding, whose zeros then count as full shadow, and the
    // intersection comes last to clip the result to the shape.
    shadowed = shadowed.Padded(margin).Blur(shadow.blur).Invert().Intersect(shape);
    canvas.FillMask(shadowed, shadow.color);
}

void Glow(Canvas& canvas, const Path& path, float blur, Color color) {
    DropShadow(canvas, path, {{0, 0}, blur, color});
}

}  // namespace Engine::Art
