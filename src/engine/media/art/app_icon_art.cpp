/*
 * Paints the icon back to front on one canvas: the tile with its shadow and rim, then hole by hole
 * the hole and the disc in it. Sizes derive from the icon's side, so the picture keeps its
 * proportions until the rounding to whole pixels and the small layout step in. The two disc
 * pictures are painted once and stamped wherever the position table asks for them.
 */
#include "engine/media/art/app_icon_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/media/art/disc_art.h"
#include "engine/media/art/paint/effects.h"
#include "engine/media/art/palette.h"

namespace Engine::Art {
namespace {

constexpr int kGrid = 4;

// What each hole holds, bottom row first: a position that could come up in play (every disc rests
// on another), won by yellow along the rising diagonal.
enum class Hole { Empty, Red, Yellow };
// Indexed [row][column] with row 0 at the bottom. The small icon draws just the entries where row
// equals column, so those four must stay yellow.
constexpr std::array<std::array<Hole, kGrid>, kGrid> kPosition = {{
    {Hole::Yellow, Hole::Red, Hole::Red, Hole::Red},
    {Hole::Empty, Hole::Yellow, Hole::Red, Hole::Yellow},
    {Hole::Empty, Hole::Empty, Hole::Yellow, Hole::Red},
    {Hole::Empty, Hole::Empty, Hole::Empty, Hole::Yellow},
}};

void PaintTile(Canvas& canvas, const RectF& tile, float radius) {
    const float s = tile.w;
    const Path outline = Path::RoundedRect(tile, radius);
    DropShadow(canvas, outline, {{0, 0.012f * s}, 0.014f * s, Palette::kShadow.WithAlpha(0.5f)});
    canvas.Fill(outline, LinearGradient{{0, tile.y},
                                        {0, tile.Bottom()},
                                        {{0, Palette::kBoardRim.Shade(0.12f)}, {1, Palette::kBoardRim.Shade(-0.2f)}}});
    const float rim = 0.035f * s;
    const RectF faceRect = tile.Inset(rim);
    // Taking the rim off the radius as well keeps the corners concentric: 0.2 of the width outside
    // becomes 0.165 inside.
    const Path face = Path::RoundedRect(faceRect, radius - rim);
    canvas.Fill(face, LinearGradient{{0, faceRect.y},
                                     {0, faceRect.Bottom()},
                                     {{0, Palette::kBoard.Shade(0.12f)}, {1, Palette::kBoard.Shade(-0.08f)}}});
    InnerShadow(canvas, face, {{0, 0.006f * s}, 0.006f * s, kWhite.WithAlpha(0.3f)});
}

void PaintHole(Canvas& canvas, Point c, float r) {
    canvas.Fill(Path::Circle(c, 1.08f * r), LinearGradient{{0, c.y - r},
                                                          {0, c.y + r},
                                                          {{0, Palette::kBoardRim.Shade(-0.45f)},
                                                           {1, Palette::kBoard.Shade(0.35f)}}});
    // The centre lies 0.2 r low and the radius is 1.2 r, so the darkest stop falls exactly on the
    // hole's upper edge, while the lower edge, 0.8 r away, is at 0.67 and still plain hole colour.
    canvas.Fill(Path::Circle(c, r), RadialGradient{{c.x, c.y + 0.2f * r},
                                                   1.2f * r,
                                                   1.2f * r,
                                                   {{0, Palette::kHole.Shade(0.08f)},
                                                    {0.7f, Palette::kHole},
                                                    {1, Palette::kShadow.Shade(-0.6f)}}});
}

}  // namespace

Bitmap PaintAppIcon(int size) {
    if (size <= 0) return {};
    const float s = static_cast<float>(size);
    Canvas canvas(size, size);
    const float margin = std::max(0.04f * s, 0.5f);
    // The tile sits a little high: 0.7 of a margin above it and 1.3 below, where the shadow falls.
    const RectF tile{margin, margin * 0.7f, s - 2 * margin, s - 2 * margin};
    PaintTile(canvas, tile, 0.2f * tile.w);

    // Below 32 pixels the holes and the red discs would blur into noise: the small icon keeps only the
    // winning line, a little larger.
    const bool small = size < 32;
    const float pitch = 0.86f * tile.w / kGrid;
    const float holeRadius = (small ? 0.5f : 0.42f) * pitch;
    // Centre of the bottom left hole, one and a half pitches from the tile's middle. Rows are
    // subtracted from it because y grows downwards.
    const Point origin{tile.Center().x - (kGrid - 1) * pitch / 2, tile.Center().y + (kGrid - 1) * pitch / 2};
    // Discs fill their holes but for a thin ring; a tiny icon keeps them a whole pixel apart.
    const int discSize = std::max(2, DiscSizeForHole(holeRadius));
    const Bitmap red = PaintDisc(DiscColor::RED, discSize);
    const Bitmap yellow = PaintDisc(DiscColor::YELLOW, discSize);
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            const Point c{origin.x + static_cast<float>(column) * pitch, origin.y - static_cast<float>(row) * pitch};
            const Hole hole = kPosition[row][column];
            if (!small) PaintHole(canvas, c, holeRadius);
            if (hole == Hole::Empty || (small && row != column)) continue;
            // Discs are stamped at whole pixels, so the corner is rounded, which moves a disc by
            // half a pixel at most.
            const int x = static_cast<int>(std::lround(c.x - static_cast<float>(discSize) / 2));
            const int y = static_cast<int>(std::lround(c.y - static_cast<float>(discSize) / 2));
            canvas.DrawBitmap(hole == Hole::Yellow ? yellow : red, x, y);
        }
    }
    return canvas.ToBitmap();
}

}  // namespace Engine::Art
