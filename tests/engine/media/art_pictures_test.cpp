/*
 * Calls the painters and checks single pixels and sizes by number, with no stored reference
 * pictures. Each test asks for a bitmap of a known size, works out where a feature must lie from
 * fractions of that size or from the board layout, and reads the pixels there through small
 * helpers for alpha, edge alpha and colour distance. The tolerances leave room for shading and
 * soft edges, so a test fails when a feature leaves its place or its colour. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/media/art/app_icon_art.h"
#include "engine/media/art/board_art.h"
#include "engine/media/art/disc_art.h"
#include "engine/media/art/icon_art.h"
#include "engine/media/art/marker_art.h"
#include "engine/media/art/palette.h"
#include "engine/media/art/panel_art.h"
#include "engine/media/art/scene_art.h"

using namespace Engine;
using namespace Engine::Art;

namespace {

// Reads the fourth byte of the RGBA pixel, where 0 is clear and 255 is solid. The caller must keep
// x and y inside the picture.
int Alpha(const Bitmap& b, int x, int y) {
    return b.Pixel(x, y)[3];
}

// The largest alpha along the picture's outer edge.
int EdgeAlpha(const Bitmap& b) {
    int most = 0;
    // Rows first, then columns. The corners are read twice, which does not change a maximum, and a
    // picture with no width and no height gives 0.
    for (int x = 0; x < b.width; ++x)
        most = std::max({most, Alpha(b, x, 0), Alpha(b, x, b.height - 1)});
    for (int y = 0; y < b.height; ++y)
        most = std::max({most, Alpha(b, 0, y), Alpha(b, b.width - 1, y)});
    return most;
}

// Mixes in each byte before multiplying, so the order of the bytes counts as well as their values.
// The picture's dimensions are not mixed in, so compare only pictures painted at one size.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (std::uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// Straight-line distance in RGB with each channel scaled to 0..1: 0 is the same colour and black
// to white is about 1.73. A limit of 0.12 allows about 30 of 255 steps in a single channel. Alpha
// is ignored, so callers that need a solid pixel check it separately.
float Distance(const std::uint8_t* p, Color c) {
    return std::hypot(p[0] / 255.0f - c.r, p[1] / 255.0f - c.g, p[2] / 255.0f - c.b);
}

}  // namespace

TEST(Pictures, ComeAtTheSizeAskedFor) {
    struct Case {
        std::string name;
        std::function<Bitmap(int)> paint;
    };
    // The lambdas fix each painter's other arguments so that one loop can drive them all by size.
    // The background is twice as high as it is wide, which is why the byte count below uses the
    // bitmap's own height.
    const Case cases[] = {
        {"disc", [](int s) { return PaintDisc(DiscColor::RED, s); }},
        {"icon", [](int s) { return PaintIcon(Icon::Settings, s); }},
        {"cell highlight", [](int s) { return PaintCellHighlight(s, 0.41f); }},
        {"hint highlight", [](int s) { return PaintHintHighlight(s, 0.41f); }},
        {"turn ring", [](int s) { return PaintTurnRing(s); }},
        {"round button", [](int s) { return PaintRoundButton(PanelStyle::PrimaryButton, s); }},
        {"badge", [](int s) { return PaintBadge(s); }},
        {"sparkle", [](int s) { return PaintSparkle(s); }},
        {"confetti", [](int s) { return PaintConfetti(ConfettiShape::Curl, s); }},
        {"circle mask", [](int s) { return PaintCircleMask(s); }},
        {"background", [](int s) { return PaintBackground(s, 2 * s); }},
        {"board", [](int s) { return PaintBoard(LayoutBoard(s, s, 1)); }},
        {"app icon", [](int s) { return PaintAppIcon(s); }},
    };
    // Sizes 1 and 3 leave hardly any room for margins, rims or radii, so they exercise the
    // roundings that ordinary sizes hide.
    for (const Case& c : cases)
        for (int size : {1, 3, 48, 170}) {
            const Bitmap b = c.paint(size);
            EXPECT_EQ(b.width, size) << c.name;
            EXPECT_EQ(b.rgba.size(), static_cast<std::size_t>(b.width) * b.height * 4) << c.name;
        }
    // A size of nothing gives an empty picture rather than a crash.
    EXPECT_TRUE(PaintDisc(DiscColor::BLUE, 0).Empty());
    // A negative size counts as nothing too.
    EXPECT_TRUE(PaintIcon(Icon::Menu, -5).Empty());
    EXPECT_TRUE(PaintAppIcon(0).Empty());
}

// The desktop asks for the icon from 16 to 512 pixels: at every size the four yellow discs of the
// rising diagonal must stay yellow and apart on the board's blue, and the tile's rounded corners
// clear.
TEST(AppIcon, ShowsTheYellowDiagonalOnTheBoardAtEverySize) {
    const Color yellow = DiscBaseColor(DiscColor::YELLOW);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const Bitmap icon = PaintAppIcon(size);
        ASSERT_EQ(icon.width, size);
        EXPECT_EQ(Alpha(icon, 0, 0), 0) << size;
        EXPECT_EQ(Alpha(icon, size - 1, 0), 0) << size;
        // The holes' centres: a 4 x 4 grid over the middle of the tile, bottom left first.
        const float pitch = 0.86f * 0.92f * static_cast<float>(size) / 4;
        // Worked for 16 pixels: pitch is 3.16, left 3.25 and bottom 12.52, so the four discs are
        // sampled at (3,12), (6,9), (9,6) and (12,3). These fractions repeat the proportions of
        // the painted icon and must change together with them.
        const float left = static_cast<float>(size) / 2 - 1.5f * pitch;
        const float bottom = 0.486f * static_cast<float>(size) + 1.5f * pitch;
        for (int i = 0; i < 4; ++i) {
            const int x = static_cast<int>(left + static_cast<float>(i) * pitch);
            const int y = static_cast<int>(bottom - static_cast<float>(i) * pitch);
            EXPECT_LT(Distance(icon.Pixel(x, y), yellow), 0.3f) << size << " disc " << i;
        }
        // Between two discs of the line: the board, not a disc.
        const int x = static_cast<int>(left + 0.5f * pitch);
        const int y = static_cast<int>(bottom - 0.5f * pitch);
        EXPECT_LT(Distance(icon.Pixel(x, y), Palette::kBoard), 0.3f) << size;
    }
}

TEST(Board, HolesFollowTheCellGridAndStayInsideTheFace) {
    const BoardLayout l = LayoutBoard(1000, 940, 1);
    // The seven columns share 0.827 of the width, so the pitch is about 118.14 across and, at 1.06
    // times that, about 125.23 upwards.
    EXPECT_NEAR(l.pitchX, 1000 * 0.827f / 7, 0.01f);
    EXPECT_NEAR(l.pitchY, 1.06f * l.pitchX, 0.01f);
    EXPECT_FLOAT_EQ(l.rim, 12);
    const Point bottomLeft = l.HoleCenter(0, 0), topRight = l.HoleCenter(5, 6);
    EXPECT_GT(bottomLeft.y, topRight.y);  // row 0 is at the bottom
    EXPECT_LT(bottomLeft.x, topRight.x);  // column 0 on the left
    // The first and last columns lie equally far from the body's middle. Only the horizontal
    // centring is checked.
    EXPECT_NEAR((bottomLeft.x + topRight.x) / 2, l.body.Center().x, 0.01f);
    // A pitch larger than the diameter leaves some board between neighbouring holes.
    EXPECT_GT(l.pitchX, 2 * l.holeRadius);
    EXPECT_GT(l.pitchY, 2 * l.holeRadius);
    // The body without its rim. Since y grows downwards, the top right hole bounds the grid above
    // and on the right, and the bottom left one bounds it below and on the left.
    const RectF face = l.body.Inset(l.rim);
    EXPECT_GT(bottomLeft.x - l.holeRadius, face.x);
    EXPECT_LT(topRight.x + l.holeRadius, face.Right());
    EXPECT_GT(topRight.y - l.holeRadius, face.y);
    EXPECT_LT(bottomLeft.y + l.holeRadius, face.Bottom());

    // A short, wide board shrinks the grid to fit its height.
    const BoardLayout wide = LayoutBoard(1000, 500, 1);
    // With the pitch that a width of 1000 gives, the five steps from row 0 to row 5 alone would
    // take about 626 pixels, more than the 500 there are. The bottom row therefore stays above the
    // rim only if the height limits the pitch as well.
    EXPECT_LT(wide.HoleCenter(0, 0).y + wide.holeRadius, wide.body.Bottom() - wide.rim);
}

TEST(Board, PaintsHolesWhereTheLayoutSaysAndBoardBetweenThem) {
    // Half the measures of the layout test above, in all three arguments.
    const BoardLayout l = LayoutBoard(500, 470, 0.5f);
    const Bitmap b = PaintBoard(l);
    for (int row = 0; row < BoardLayout::kRows; ++row)
        for (int column = 0; column < BoardLayout::kColumns; ++column) {
            const Point c = l.HoleCenter(row, column);
            const std::uint8_t* hole = b.Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
            EXPECT_LT(Distance(hole, Palette::kHole), 0.12f) << row << "," << column;
            // The colour distance ignores alpha, so this is what proves that the hole is painted
            // solid and not cut out.
            EXPECT_EQ(hole[3], 255);
        }
    // The midpoint of two diagonal neighbours is as far from the surrounding holes as a point of
    // the grid can be.
    const Point between = (l.HoleCenter(2, 2) + l.HoleCenter(3, 3)) * 0.5f;
    EXPECT_LT(Distance(b.Pixel(static_cast<int>(between.x), static_cast<int>(between.y)), Palette::kBoard),
              0.12f);
    EXPECT_EQ(Alpha(b, 0, 0), 0);  // rounded corner
}

TEST(Disc, EachColourIsItsOwnAndTheCornersAreClear) {
    for (int i = 0; i < kDiscColorCount; ++i) {
        const auto color = static_cast<DiscColor>(i);
        const Bitmap b = PaintDisc(color, 118);
        // Just below the middle the disc shows its own colour, nearer to it than to any other.
        const std::uint8_t* p = b.Pixel(59, 66);
        // A comparison with the other base colours rather than a fixed limit: shading may shift
        // the pixel as long as its own colour stays the nearest. Two base colours that lie too
        // close together would fail here as well.
        for (int j = 0; j < kDiscColorCount; ++j) {
            if (j == i) continue;
            EXPECT_LT(Distance(p, DiscBaseColor(color)),
                      Distance(p, DiscBaseColor(static_cast<DiscColor>(j))));
        }
        EXPECT_EQ(p[3], 255);
        EXPECT_EQ(Alpha(b, 2, 2), 0);
        // The disc may come near the middle of each side, so a faint soft edge is allowed there,
        // unlike in the corner.
        EXPECT_LT(EdgeAlpha(b), 40);
    }
}

TEST(Disc, NumbersAreDarkOnTheLightDiscs) {
    const std::set<DiscColor> light = {DiscColor::GREY, DiscColor::YELLOW, DiscColor::LIGHT_GREEN,
                                       DiscColor::LIGHT_BLUE};
    for (int i = 0; i < kDiscColorCount; ++i) {
        const auto color = static_cast<DiscColor>(i);
        // The red channel stands for brightness here. The comparison works both ways: the listed
        // discs need a dark number and all others a light one.
        EXPECT_EQ(DiscNumberColor(color).r < 0.5f, light.count(color) == 1) << i;
    }
    // A disc made for a hole covers nearly all of it.
    const int size = DiscSizeForHole(48);
    // Half the size times the body fraction is the radius of the painted body. For a hole of
    // radius 48 it must be 46.56, give or take the one pixel that rounding to a whole size can
    // cost.
    EXPECT_NEAR(kDiscBodyFraction * static_cast<float>(size) / 2, 48 * 0.97f, 1);
}

TEST(Icons, AreDistinctWhiteGlyphsWithAClearMargin) {
    std::set<std::uint64_t> seen;
    for (int i = 0; i < kIconCount; ++i) {
        const Bitmap b = PaintIcon(static_cast<Icon>(i), 48);
        // The insertion reports false when the fingerprint is already there, so the message names
        // the later icon of an equal pair.
        EXPECT_TRUE(seen.insert(Fingerprint(b.rgba)).second) << "icon " << i << " repeats another";
        int covered = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                const std::uint8_t* p = b.Pixel(x, y);
                // The colour of a fully clear pixel is never seen, so only pixels with some alpha
                // have to be white.
                if (p[3] == 0) continue;
                ++covered;
                // The bitwise and gives 255 only when all three channels are 255, since a zero bit
                // in one of them clears it in the result.
                EXPECT_EQ(p[0] & p[1] & p[2], 255) << "icon " << i;
            }
        // At least 193 of the 2304 pixels must have some alpha, which catches an icon that comes
        // out blank or nearly so.
        EXPECT_GT(covered, 48 * 48 / 12) << "icon " << i;
        EXPECT_EQ(EdgeAlpha(b), 0) << "icon " << i;
    }
}

TEST(NineSlices, StretchLikeAPictureOfTheFullSize) {
    for (PanelStyle style : {PanelStyle::Panel, PanelStyle::Popup, PanelStyle::PrimaryButton,
                             PanelStyle::PrimaryPressed, PanelStyle::SecondaryButton}) {
        const NineSlice small = PanelNineSlice(style, 1);
        const int w = 700, h = 500;
        const NineSlice full = PaintPanel(style, w, h, 1);
        ASSERT_EQ(full.outset, small.outset);
        // The bitmap reaches beyond the panel by the outset on each side. Both pictures need the
        // same outset, or the positions compared below would not match.
        ASSERT_EQ(full.bitmap.width, w + 2 * full.outset);
        // Sample the full picture against what stretching the small one gives at the same place.
        const int sw = small.bitmap.width, sh = small.bitmap.height;
        // Maps a position in the stretched picture to one in the small picture. With lead and
        // trail 20, small size 41 and full size 700, position 5 stays 5, 695 becomes 41 - 5 = 36,
        // and 300 falls on the middle pixel 20. A gradient across the stretched middle would
        // therefore show up as a difference.
        auto source = [](int d, int size, int lead, int trail, int from) {
            return d < lead ? d : d >= size - trail ? from - (size - d) : lead + (from - lead - trail) / 2;
        };
        int worst = 0;
        for (int y = 0; y < full.bitmap.height; y += 3)
            for (int x = 0; x < full.bitmap.width; x += 3) {
                const std::uint8_t* a = full.bitmap.Pixel(x, y);
                const std::uint8_t* b =
                    small.bitmap.Pixel(source(x, full.bitmap.width, small.left, small.right, sw),
                                       source(y, full.bitmap.height, small.top, small.bottom, sh));
                for (int k = 0; k < 4; ++k)
                    worst = std::max(worst, std::abs(a[k] - b[k]));
            }
        // Up to 3 of 255 levels may differ in a channel.
        EXPECT_LE(worst, 3) << static_cast<int>(style);
    }
}

TEST(Markers, LeaveTheDiscVisibleAndTheirGlowInside) {
    const Bitmap highlight = PaintCellHighlight(118, 0.41f);
    // 59 is the middle of 118 pixels, where the disc must show through. The ring sits at 0.41 of
    // the size from there, 48.38 pixels, hence the offset of 48 in the next check.
    EXPECT_LT(Alpha(highlight, 59, 59), 40);
    EXPECT_GT(Alpha(highlight, 59 + 48, 59), 200);  // the ring round the hole
    const Bitmap hint = PaintHintHighlight(118, 0.41f);
    EXPECT_LT(EdgeAlpha(hint), 8);
    const Bitmap ring = PaintTurnRing(170);
    EXPECT_EQ(Alpha(ring, 85, 85), 0);
    EXPECT_LT(EdgeAlpha(ring), 8);

    // The win line stretches along its length: every column between the caps is the same.
    const NineSlice line = PaintWinLine(40);
    EXPECT_EQ(line.bitmap.height, 40);
    // The top and bottom margins use up the whole height, so no row is left to stretch and the
    // line grows in length only.
    EXPECT_EQ(line.top + line.bottom, 40);
    // Compares the first and the last column that stretch, byte by byte. A gradient along the line
    // would make them differ.
    for (int y = 0; y < 40; ++y)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(line.bitmap.Pixel(line.left, y)[k],
                      line.bitmap.Pixel(line.bitmap.width - line.right - 1, y)[k]);
    EXPECT_EQ(Alpha(line.bitmap, line.left, 20), 255);
}
