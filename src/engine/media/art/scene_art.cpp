/*
 * Paints the scene's background, confetti, sparkle and masks, each on a canvas of its own that is
 * returned as a bitmap. Shapes are given as fractions of the requested size, so they keep their
 * proportions at any size. The particles are white or grey, leaving the colour to the tint applied
 * when they are drawn.
 */
#include "engine/media/art/scene_art.h"

#include <cmath>

#include "engine/media/art/paint/effects.h"
#include "engine/media/art/paint/stroke.h"
#include "engine/media/art/palette.h"

namespace Engine::Art {
namespace {

// A star with `points` tips between two radii, the first tip straight up.
Path StarPath(Point c, float outer, float inner, int points) {
    // Corners alternate between the outer and inner radius at equal angles. Five tips give ten
    // corners 36 degrees apart; starting at -90 degrees points the first one up, as y grows
    // downwards.
    std::vector<Point> p;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    Path path;
    path.AddPolygon(std::move(p));
    return path;
}

// White lit from the top: the tint keeps its hue, the shape keeps its volume.
LinearGradient Lit(float top, float bottom) {
    // `top` and `bottom` are canvas coordinates and should match the extent of the shape, or it
    // shows only part of the shading.
    return {{0, top}, {0, bottom}, {{0, kWhite}, {1, Color{0.72f, 0.72f, 0.72f, 1}}}};
}

}  // namespace

// Lays three fills over the whole canvas: the opaque vertical gradient, a bluish light centred at
// 38% of the height, and a darkening towards the corners. The order matters, as the first fill
// would hide the others.
Bitmap PaintBackground(int width, int height) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Path all;
    all.AddRect({0, 0, w, h});
    canvas.Fill(
        all, LinearGradient{{0, 0}, {0, h}, {{0, Palette::kBackgroundTop}, {1, Palette::kBackgroundBottom}}});
    canvas.Fill(all, RadialGradient{{0.5f * w, 0.38f * h},
                                    0.75f * w,
                                    0.45f * h,
                                    {{0, Color::Hex(0x3A7BD5, 0.22f)}, {1, Color::Hex(0x3A7BD5, 0)}}});
    // Stays clear up to 0.6 of the ellipse. The middle of a side lies at 0.5 / 0.85 = 0.59 and is
    // untouched, while a corner lies at about 0.89 and is darkened.
    canvas.Fill(all, RadialGradient{{0.5f * w, 0.5f * h},
                                    0.85f * w,
                                    0.75f * h,
                                    {{0.6f, kBlack.WithAlpha(0)}, {1, kBlack.WithAlpha(0.22f)}}});
    return canvas.ToBitmap();
}

// A new shape needs a case here and a higher `kConfettiShapeCount`, since callers cast plain
// numbers below that count. A value without a case leaves the canvas empty.
Bitmap PaintConfetti(ConfettiShape shape, int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Point c{s / 2, s / 2};
    switch (shape) {
        case ConfettiShape::Strip: {
            const Path strip = Path::RoundedRect({0.08f * s, 0.3f * s, 0.84f * s, 0.4f * s}, 0.06f * s);
            canvas.Fill(strip, Lit(0.3f * s, 0.7f * s));
            break;
        }
        case ConfettiShape::Circle: {
            const Path dot = Path::Circle(c, 0.42f * s);
            // The highlight sits up and left of the dot's centre, which makes the dot look round.
            canvas.Fill(dot, RadialGradient{{0.4f * s, 0.38f * s},
                                            0.4f * s,
                                            0.4f * s,
                                            {{0, kWhite}, {1, Color{0.75f, 0.75f, 0.75f, 1}}}});
            break;
        }
        case ConfettiShape::Curl: {
            std::vector<Point> wave;
            // One full sine wave through 25 points, x from 0.12 to 0.88 of the size. Its middle
            // line stays between 0.3 and 0.7 of the height, leaving room for the thickness of the
            // stroke.
            for (int i = 0; i <= 24; ++i) {
                const float t = static_cast<float>(i) / 24;
                wave.push_back({(0.12f + 0.76f * t) * s, (0.5f + 0.2f * std::sin(t * 2 * kPi)) * s});
            }
            canvas.Fill(StrokePolyline(wave, 0.2f * s), Lit(0.2f * s, 0.8f * s));
            break;
        }
        case ConfettiShape::Star:
            // The centre is lowered to 0.54 because a five-pointed star reaches further up than
            // down: the top tip is at 0.08, the lower ones at about 0.54 + 0.46 * cos 36 = 0.91.
            canvas.Fill(StarPath({c.x, 0.54f * s}, 0.46f * s, 0.2f * s, 5), Lit(0.08f * s, 0.9f * s));
            break;
    }
    return canvas.ToBitmap();
}

Bitmap PaintSparkle(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Point c{s / 2, s / 2};
    // Serves only as the source of the wide glow and is never filled itself; the tips are filled
    // last, so that they stay crisp above both glows.
    const Path core = Path::Circle(c, 0.12f * s);
    Glow(canvas, core, 0.12f * s, kWhite.WithAlpha(0.7f));
    // Four long thin tips with concave sides: a star of four points and a very small inner radius.
    const Path tips = StarPath(c, 0.48f * s, 0.07f * s, 4);
    Glow(canvas, tips, 0.02f * s, kWhite.WithAlpha(0.8f));
    canvas.Fill(tips, kWhite);
    return canvas.ToBitmap();
}

// The circle touches all four edges. Dividing by 2.0f keeps odd sizes centred: 65 gives 32.5.
Bitmap PaintCircleMask(int size) {
    Canvas canvas(size, size);
    const Path circle = Path::Circle({size / 2.0f, size / 2.0f}, size / 2.0f);
    canvas.Fill(circle, kWhite);
    return canvas.ToBitmap(false);
}

// The rectangle fills the whole picture, so only the corners, rounded by `radius` pixels, stay
// empty.
Bitmap PaintRoundedRectMask(int width, int height, float radius) {
    Canvas canvas(width, height);
    const Path rect =
        Path::RoundedRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, radius);
    canvas.Fill(rect, kWhite);
    return canvas.ToBitmap(false);
}

}  // namespace Engine::Art
