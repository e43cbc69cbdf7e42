#pragma once

#include "engine/media/art/paint/canvas.h"

namespace Engine::Art {

// A soft shadow: the shape moved by `offset`, blurred by `blur` (gaussian sigma, pixels), in `color`.
struct Shadow {
    Point offset;
    float blur = 0;
    Color color = kBlack.WithAlpha(0.4f);
};

// Paints the shadow of `path` below whatever is painted next (paint the shape itself afterwards).
void DropShadow(Canvas& canvas, const Path& path, const Shadow& shadow);

// Darkens the inside of `path` along its edges, as if the shape were sunk into the surface: the
// shadow falls from the edge towards `offset`.
void InnerShadow(Canvas& canvas, const Path& path, const Shadow& shadow);

// A glow: the shape's own coverage blurred, painted (under or over) where it is called.
void Glow(Canvas& canvas, const Path& path, float blur, Color color);

// Room a blur of `sigma` needs around a shape so that it fades out completely.
int BlurMargin(float sigma);

}  // namespace Engine::Art
