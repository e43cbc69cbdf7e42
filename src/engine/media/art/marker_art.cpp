#include "engine/media/art/marker_art.h"

#include <cmath>

#include "engine/media/art/paint/effects.h"
#include "engine/media/art/paint/stroke.h"
#include "engine/media/art/palette.h"

namespace Engine::Art {

Bitmap PaintCellHighlight(int size, float holeFraction) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Point c{s / 2, s / 2};
    const float hole = holeFraction * s;
    // A lit tile around the hole (the tiles of a column read as one band) with a clear middle.
    const Path tile = Path::RoundedRect({0, 0, s, s}, 0.18f * s);
    Mask band = canvas.Coverage(tile);
    const Path middle = Path::Circle(c, hole);
    band.Subtract(canvas.Coverage(middle));
    canvas.FillMask(
        band,
        RadialGradient{c, 0.75f * s, 0.75f * s, {{0, kWhite.WithAlpha(0.5f)}, {1, kWhite.WithAlpha(0.22f)}}});
    // Ring and glow stay inside the picture: a cut-off glow would show the cell's square edge.
    const Path ring = StrokeArc(c, hole, 0, 2 * kPi, 0.06f * s);
    Glow(canvas, ring, 0.018f * s, kWhite.WithAlpha(0.9f));
    canvas.Fill(ring, kWhite);
    return canvas.ToBitmap();
}

Bitmap PaintHintHighlight(int size, float holeFraction) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Point c{s / 2, s / 2};
    const float hole = holeFraction * s;
    // A soft fill of the hole itself, a bright ring with a halo and a target dot in the middle.
    const Path inside = Path::Circle(c, hole);
    canvas.Fill(inside,
                RadialGradient{c, hole, hole, {{0, kWhite.WithAlpha(0.5f)}, {1, kWhite.WithAlpha(0.15f)}}});
    const Path ring = StrokeArc(c, 0.92f * hole, 0, 2 * kPi, 0.08f * s);
    Glow(canvas, ring, 0.025f * s, kWhite);
    Glow(canvas, ring, 0.012f * s, kWhite);
    canvas.Fill(ring, kWhite);
    const Path dot = Path::Circle(c, 0.12f * s);
    Glow(canvas, dot, 0.03f * s, kWhite);
    canvas.Fill(dot, kWhite);
    return canvas.ToBitmap();
}

Bitmap PaintHintMark(int size, float holeFraction) {
    // The ring and the dot stay brighter than the hole's fill, so the shape shows once tinted.
    return PaintHintHighlight(size, holeFraction);
}

Bitmap PaintTurnRing(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Point c{s / 2, s / 2};
    const float radius = (kTurnRingDiscFraction * 0.5f + 0.04f) * s;
    const Path ring = StrokeArc(c, radius, 0, 2 * kPi, 0.05f * s);
    Glow(canvas, ring, 0.045f * s, Palette::kTurnMarker);
    Glow(canvas, ring, 0.015f * s, Palette::kTurnMarker);
    canvas.Fill(ring, Palette::kTurnMarker.Shade(0.45f));
    return canvas.ToBitmap();
}

NineSlice PaintFocusRing(float radius, float scale) {
    const float reach = kFocusRingGap + kFocusRingWidth + kFocusOutline;
    const int corner = static_cast<int>(std::ceil((radius + reach) * scale)) + 1;
    const int side = 2 * corner + 2;
    const int outset = static_cast<int>(std::lround(reach * scale));
    Canvas canvas(side, side);
    const float s = static_cast<float>(side);
    // The control's own rectangle inside the picture, and the ring's edges around it.
    const RectF control = RectF{0, 0, s, s}.Inset(static_cast<float>(outset));
    const auto around = [&](float out) {
        return Path::RoundedRect(control.Inset(-out * scale), (radius + out) * scale);
    };
    canvas.Fill(around(reach), Palette::kHole);
    canvas.Fill(around(kFocusRingGap + kFocusRingWidth), Palette::kTurnMarker);
    canvas.Erase(canvas.Coverage(around(kFocusRingGap)));
    return {canvas.ToBitmap(false), corner, corner, corner, corner, outset};
}

NineSlice PaintWinLine(int thickness) {
    const int cap = thickness;
    const int width = 2 * cap + 2;
    Canvas canvas(width, thickness);
    const float t = static_cast<float>(thickness);
    const float mid = t / 2;
    const std::vector<Point> axis{{mid, mid}, {static_cast<float>(width) - mid, mid}};
    Glow(canvas, StrokePolyline(axis, 0.5f * t), 0.085f * t, Palette::kGold);
    Glow(canvas, StrokePolyline(axis, 0.36f * t), 0.03f * t, Palette::kGold.Shade(0.3f));
    canvas.Fill(StrokePolyline(axis, 0.34f * t), Palette::kGold.Shade(0.5f));
    canvas.Fill(StrokePolyline(axis, 0.2f * t), kWhite);
    // Only the middle column stretches: the line keeps its thickness.
    return {canvas.ToBitmap(false), cap, thickness / 2, cap, thickness - thickness / 2, 0};
}

}  // namespace Engine::Art
