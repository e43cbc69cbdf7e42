#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/art/paint/canvas.h"
#include "engine/media/art/paint/effects.h"
#include "engine/media/art/paint/stroke.h"

using namespace Engine::Art;

namespace {

Path Rect(float x, float y, float w, float h) {
    Path p;
    p.AddRect({x, y, w, h});
    return p;
}

const IntRect kClip{0, 0, 200, 200};

}  // namespace

TEST(Rasterizer, CircleCoversItsAreaWithHalfCoverageOnTheEdge) {
    struct Case {
        int cx, cy;  // the centre is the middle of this pixel
        int radius;
    };
    const Case cases[] = {{100, 100, 50}, {60, 71, 12}, {20, 20, 4}};
    for (const Case& c : cases) {
        const Point center{static_cast<float>(c.cx) + 0.5f, static_cast<float>(c.cy) + 0.5f};
        const Mask m = Rasterize(Path::Circle(center, static_cast<float>(c.radius)), kClip);
        const double area = kPi * c.radius * c.radius;
        EXPECT_NEAR(m.Area(), area, area * 0.005) << c.radius;
        EXPECT_FLOAT_EQ(m.At(c.cx, c.cy), 1.0f);
        // The four pixels the circle passes through the middle of are half covered, the next ones
        // inwards fully, the next ones outwards not at all.
        const int r = c.radius;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            EXPECT_NEAR(m.At(c.cx + dx * r, c.cy + dy * r), 0.5f, 0.07f) << r << " " << dx << "," << dy;
            EXPECT_GT(m.At(c.cx + dx * (r - 1), c.cy + dy * (r - 1)), 0.96f);
            EXPECT_EQ(m.At(c.cx + dx * (r + 1), c.cy + dy * (r + 1)), 0.0f);
        }
    }
    // Shapes smaller than a pixel still leave their area behind.
    EXPECT_NEAR(Rasterize(Path::Circle({100.2f, 100.7f}, 0.8f), kClip).Area(), kPi * 0.64, 0.05);
}

TEST(Rasterizer, FractionalRectangleEdgesGiveExactCoverage) {
    // Horizontal coverage is exact; vertical coverage is exact in sixteenths.
    const Mask m = Rasterize(Rect(10.25f, 20.5f, 5.5f, 3.75f), kClip);
    EXPECT_FLOAT_EQ(m.At(10, 22), 0.75f);
    EXPECT_FLOAT_EQ(m.At(12, 22), 1.0f);
    EXPECT_FLOAT_EQ(m.At(15, 22), 0.75f);
    EXPECT_FLOAT_EQ(m.At(12, 20), 0.5f);
    EXPECT_FLOAT_EQ(m.At(12, 24), 0.25f);
    EXPECT_FLOAT_EQ(m.At(10, 20), 0.375f);
    EXPECT_EQ(m.At(9, 22), 0.0f);
    EXPECT_EQ(m.At(16, 22), 0.0f);
    EXPECT_NEAR(m.Area(), 5.5 * 3.75, 1e-4);
}

TEST(Rasterizer, FillRulesDecideOverlaps) {
    Path two = Rect(10, 10, 20, 20);
    two.Append(Rect(20, 10, 20, 20));
    EXPECT_NEAR(Rasterize(two, kClip, FillRule::NonZero).Area(), 600, 1e-3);
    EXPECT_NEAR(Rasterize(two, kClip, FillRule::EvenOdd).Area(), 400, 1e-3);

    // A free-form contour drawn the other way round cuts a hole under the non-zero rule.
    Path ring = Rect(0, 0, 40, 40);
    ring.MoveTo({10, 10}).LineTo({10, 30}).LineTo({30, 30}).LineTo({30, 10}).Close();
    EXPECT_NEAR(Rasterize(ring, kClip).Area(), 1600 - 400, 1e-3);
}

TEST(Rasterizer, ClipsToTheRequestedRectangle) {
    const Mask partly = Rasterize(Rect(-50, -50, 100, 100), kClip);
    EXPECT_EQ(partly.Rect().x0, 0);
    EXPECT_EQ(partly.Rect().y0, 0);
    EXPECT_NEAR(partly.Area(), 2500, 1e-3);
    EXPECT_TRUE(Rasterize(Rect(500, 500, 10, 10), kClip).Empty());
    EXPECT_TRUE(Rasterize(Path{}, kClip).Empty());
}

TEST(Stroke, RoundCapsAndJoinsCoverTheirArea) {
    const float w = 6;
    const Mask line = Rasterize(StrokePolyline({{20, 50}, {120, 50}}, w), kClip);
    EXPECT_NEAR(line.Area(), 100 * w + kPi * w * w / 4, 3);
    // A corner is a union: the band and the joint disc overlap without adding up.
    const Mask corner = Rasterize(StrokePolyline({{20, 20}, {100, 20}, {100, 100}}, w), kClip);
    // Two bands less their overlap, the half discs at the ends, the quarter disc outside the corner.
    EXPECT_NEAR(corner.Area(), 2 * 80 * w - w * w / 4 + kPi * w * w / 4 + kPi * w * w / 16, 1.0);
    const Mask ring = Rasterize(StrokeArc({100, 100}, 40, 0, 2 * kPi, 4), kClip);
    EXPECT_NEAR(ring.Area(), 2 * kPi * 40 * 4, 4);
    EXPECT_EQ(ring.At(100, 100), 0.0f);
}

TEST(Mask, SetOperationsAndBlur) {
    // The results keep the first mask's rectangle: give it room for the union.
    const Mask a = Rasterize(Rect(10, 10, 20, 20), kClip).Padded(20);
    const Mask b = Rasterize(Rect(20, 10, 20, 20), kClip);
    EXPECT_NEAR(Mask(a).Intersect(b).Area(), 200, 1e-3);
    EXPECT_NEAR(Mask(a).Subtract(b).Area(), 200, 1e-3);
    EXPECT_NEAR(Mask(a).Unite(b).Area(), 600, 1e-3);
    EXPECT_NEAR(Mask(a).Invert().Area(), a.Rect().Width() * a.Rect().Height() - 400, 1e-2);

    // Blurring a padded shape moves coverage around but keeps all of it, symmetrically.
    Mask blurred = Rasterize(Rect(50, 50, 20, 20), kClip).Padded(20);
    blurred.Blur(4);
    EXPECT_NEAR(blurred.Area(), 400, 0.5);
    EXPECT_GT(blurred.At(45, 60), 0.01f);
    EXPECT_NEAR(blurred.At(45, 60), blurred.At(74, 60), 1e-4);
    EXPECT_LT(blurred.At(60, 60), 1.0f);
    EXPECT_NEAR(Mask(a).Blur(0).Area(), a.Area(), 1e-6);
}

TEST(Canvas, GradientsReachTheirEndColours) {
    Canvas canvas(100, 10);
    const Color from = Color::Hex(0x0F2350), to = Color::Hex(0xFFB300);
    canvas.Fill(Rect(0, 0, 100, 10), LinearGradient{{10, 0}, {90, 0}, {{0, from}, {1, to}}});
    const Engine::Bitmap b = canvas.ToBitmap(false);
    auto near = [](const std::uint8_t* p, Color c) {
        return std::abs(p[0] - c.r * 255) <= 1 && std::abs(p[1] - c.g * 255) <= 1 &&
               std::abs(p[2] - c.b * 255) <= 1;
    };
    EXPECT_TRUE(near(b.Pixel(0, 5), from));  // before the start: the first colour
    EXPECT_TRUE(near(b.Pixel(99, 5), to));   // past the end: the last colour
    const std::uint8_t* mid = b.Pixel(50, 5);
    EXPECT_NEAR(mid[0], (from.r + to.r) / 2 * 255, 3);

    Canvas round(64, 64);
    round.Fill(Rect(0, 0, 64, 64), RadialGradient{{32, 32}, 30, 30, {{0, kWhite}, {1, kBlack}}});
    EXPECT_GE(round.ToBitmap(false).Pixel(32, 32)[0], 245);
    EXPECT_LE(round.ToBitmap(false).Pixel(63, 63)[0], 1);
}

TEST(Canvas, SourceOverCompositing) {
    struct Case {
        Color under;
        Color over;
        std::uint8_t rgba[4];
    };
    const Case cases[] = {
        {kBlack, kWhite.WithAlpha(0.5f), {128, 128, 128, 255}},
        // Over nothing, a translucent colour keeps its own colour: no dark fringe.
        {kBlack.WithAlpha(0), Color{1, 0, 0, 0.5f}, {255, 0, 0, 128}},
        {Color{0, 0, 1, 0.5f}, Color{1, 0, 0, 0.5f}, {170, 0, 85, 191}},
        {kWhite, Color{0, 0, 0, 0}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4);
        canvas.Fill(Rect(0, 0, 4, 4), c.under);
        canvas.Fill(Rect(0, 0, 4, 4), c.over);
        const Engine::Bitmap b = canvas.ToBitmap(false);
        const std::uint8_t* p = b.Pixel(1, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(p[i], c.rgba[i], 1) << "channel " << i;
    }
    // Erasing removes what the mask covers, in proportion.
    Canvas canvas(4, 4);
    canvas.Fill(Rect(0, 0, 4, 4), kWhite);
    canvas.Erase(Rasterize(Rect(0, 0, 2, 4), canvas.Bounds()));
    EXPECT_EQ(canvas.ToBitmap(false).Pixel(0, 0)[3], 0);
    EXPECT_EQ(canvas.ToBitmap(false).Pixel(3, 0)[3], 255);
}

TEST(Canvas, WideningRepeatsOneColumn) {
    Canvas narrow(3, 2);
    narrow.Fill(Rect(0, 0, 1, 2), Color{1, 0, 0, 1});
    narrow.Fill(Rect(1, 0, 1, 2), Color{0, 1, 0, 1});
    narrow.Fill(Rect(2, 0, 1, 2), Color{0, 0, 1, 1});
    const Canvas wide = narrow.Widened(1, 4);
    ASSERT_EQ(wide.Width(), 7);
    EXPECT_EQ(wide.At(0, 1).r, 1.0f);
    for (int x = 1; x <= 5; ++x)
        EXPECT_EQ(wide.At(x, 1).g, 1.0f) << x;
    EXPECT_EQ(wide.At(6, 1).b, 1.0f);
    EXPECT_EQ(narrow.Widened(1, 0).Width(), 3);
}

TEST(Canvas, DitheringKeepsExactValues) {
    Canvas canvas(8, 8);
    canvas.Fill(Rect(0, 0, 4, 8), Color::Hex(0x1565C0));
    canvas.Fill(Rect(4, 0, 4, 8), Color{0, 0, 0, 100.0f / 255});
    const Engine::Bitmap b = canvas.ToBitmap(true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t* p = b.Pixel(x, y);
            if (x < 4) {
                EXPECT_EQ(p[0], 0x15);
                EXPECT_EQ(p[1], 0x65);
                EXPECT_EQ(p[2], 0xC0);
                EXPECT_EQ(p[3], 255);
            } else {
                EXPECT_EQ(p[3], 100);
            }
        }
}

TEST(Effects, ShadowsFallWhereTheyShould) {
    Canvas canvas(120, 120);
    const Path square = Rect(40, 40, 40, 40);
    DropShadow(canvas, square, {{0, 10}, 3, kBlack});
    // Below the square there is shadow, above it there is none.
    EXPECT_GT(canvas.At(60, 85).a, 0.5f);
    EXPECT_LT(canvas.At(60, 38).a, 0.01f);

    Canvas sunk(120, 120);
    sunk.Fill(square, kWhite);
    InnerShadow(sunk, square, {{0, 6}, 2, kBlack});
    // Dark under the upper edge, untouched at the lower edge and outside.
    EXPECT_LT(sunk.At(60, 42).r, 0.3f);
    EXPECT_GT(sunk.At(60, 77).r, 0.99f);
    EXPECT_EQ(sunk.At(20, 20).a, 0.0f);
}
