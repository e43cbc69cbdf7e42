#include "engine/media/art/disc_art.h"

#include <algorithm>
#include <cmath>

#include "engine/media/art/paint/effects.h"
#include "engine/media/art/paint/stroke.h"

namespace Engine::Art {
namespace {

constexpr Color kBase[kDiscColorCount] = {
    Color::Hex(0x9E9E9E), Color::Hex(0x263238), Color::Hex(0x1E88E5), Color::Hex(0x8D6E63),
    Color::Hex(0x43A047), Color::Hex(0x4FC3F7), Color::Hex(0x9CCC65), Color::Hex(0xF06292),
    Color::Hex(0xE53935), Color::Hex(0xFDD835),
};

int Index(DiscColor color) {
    const int i = static_cast<int>(color);
    return i >= 0 && i < kDiscColorCount ? i : 0;
}

// An ellipse turned by `angle` radians.
Path TiltedEllipse(Point c, float rx, float ry, float angle) {
    std::vector<Point> points;
    const int n = ArcSegments(std::max(rx, ry), 2 * kPi);
    const float ca = std::cos(angle), sa = std::sin(angle);
    for (int i = 0; i < n; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float x = rx * std::cos(t), y = ry * std::sin(t);
        points.push_back({c.x + x * ca - y * sa, c.y + x * sa + y * ca});
    }
    Path path;
    path.AddPolygon(std::move(points));
    return path;
}

}  // namespace

Color DiscBaseColor(DiscColor color) {
    return kBase[Index(color)];
}

Color DiscNumberColor(DiscColor color) {
    switch (color) {
        // White on the mid grey would fall short of a readable contrast, so grey takes black too.
        case DiscColor::GREY:
        case DiscColor::YELLOW:
        case DiscColor::LIGHT_GREEN:
        case DiscColor::LIGHT_BLUE:
            return Color::Hex(0x1A1A1A);
        default:
            return kWhite;
    }
}

int DiscSizeForHole(float holeRadius) {
    return static_cast<int>(std::lround(2 * holeRadius * 0.97f / kDiscBodyFraction));
}

Bitmap PaintDisc(DiscColor color, int size) {
    Canvas canvas(size, size);
    const Color base = DiscBaseColor(color);
    // Dark discs need a stronger lift to show their gloss; light ones a deeper rim to show their edge.
    const bool dark = color == DiscColor::BLACK;
    const float s = static_cast<float>(size);
    const float r = kDiscBodyFraction * s / 2;
    const Point c{s / 2, s / 2 - 0.012f * s};

    const Path body = Path::Circle(c, r);
    DropShadow(canvas, body, {{0, 0.022f * s}, 0.018f * s, kBlack.WithAlpha(0.45f)});
    canvas.Fill(body, RadialGradient{{c.x - 0.28f * r, c.y - 0.32f * r},
                                     1.45f * r,
                                     1.45f * r,
                                     {{0, base.Shade(dark ? 0.22f : 0.3f)},
                                      {0.45f, base},
                                      {1, base.Shade(dark ? -0.45f : -0.32f)}}});

    // The 3-unit darker edge of a disc about 118 units across; blue discs, which would melt into the
    // blue board, get a light edge instead.
    const float edge = 0.026f * s;
    const Color edgeColour = color == DiscColor::BLUE ? base.Shade(0.55f) : base.Shade(dark ? -0.5f : -0.38f);
    canvas.Fill(StrokeArc(c, r - edge / 2, 0, 2 * kPi, edge), edgeColour);

    // A moulded inner ring: a shadowed groove with a lit lip below it.
    const float ring = 0.74f * r;
    const float line = 0.035f * s;
    canvas.Fill(StrokeArc({c.x, c.y + 0.4f * line}, ring, 0, 2 * kPi, line),
                LinearGradient{{0, c.y - ring},
                               {0, c.y + ring},
                               {{0, kBlack.WithAlpha(0.05f)}, {1, kWhite.WithAlpha(dark ? 0.22f : 0.3f)}}});
    canvas.Fill(
        StrokeArc(c, ring, 0, 2 * kPi, line),
        LinearGradient{{0, c.y - ring},
                       {0, c.y + ring},
                       {{0, base.Shade(-0.3f).WithAlpha(0.65f)}, {1, base.Shade(-0.15f).WithAlpha(0.35f)}}});

    // The glossy highlight at the upper left, kept inside the body, and a small sharp glint in it.
    const Path gloss = TiltedEllipse({c.x - 0.36f * r, c.y - 0.44f * r}, 0.42f * r, 0.24f * r, -0.6f);
    Mask shine = canvas.Coverage(gloss);
    shine.Intersect(canvas.Coverage(body));
    canvas.FillMask(shine,
                    RadialGradient{{c.x - 0.42f * r, c.y - 0.5f * r},
                                   0.5f * r,
                                   0.32f * r,
                                   {{0, kWhite.WithAlpha(dark ? 0.55f : 0.7f)}, {1, kWhite.WithAlpha(0)}}});
    const Path glint = Path::Circle({c.x - 0.5f * r, c.y - 0.52f * r}, 0.07f * r);
    Glow(canvas, glint, 0.03f * s, kWhite.WithAlpha(0.8f));
    // Light bouncing back at the lower right rim.
    Mask rim = canvas.Coverage(StrokeArc(c, r - 0.06f * r, 0.1f * kPi, 0.55f * kPi, 0.05f * r));
    canvas.FillMask(rim.Blur(0.01f * s), kWhite.WithAlpha(0.22f));
    return canvas.ToBitmap();
}

}  // namespace Engine::Art
