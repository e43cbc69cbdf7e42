/*
 * Works out where the board's parts lie in a bitmap of a given size, then paints the empty board
 * from that layout. LayoutBoard derives the measures, HoleCenter turns a row and column into a
 * point, and PaintBoard lays drop shadow, rim, face, holes and gloss over one another in that
 * order. The holes are painted on the face, not cut through it.
 */
#include "engine/art/board_art.h"

#include <algorithm>

#include "engine/art/paint/effects.h"
#include "engine/art/paint/stroke.h"
#include "engine/art/palette.h"

namespace Engine::Art {
namespace {

constexpr float kCellOfWidth = 0.827f / BoardLayout::kColumns;
constexpr float kRowPitch = 1.06f;
constexpr float kHoleOfPitch = 0.41f;

void PaintHole(Canvas& canvas, const BoardLayout& layout, Point c) {
    const float r = layout.holeRadius;
    Path hole;
    hole.AddCircle(c, r);
    // A bright lip below the hole and a dark one above make it read as drilled into the board.
    canvas.Fill(StrokeArc(c, r + 0.035f * r, 0, 2 * kPi, 0.1f * r),
                LinearGradient{{c.x, c.y - r}, {c.x, c.y + r},
                               {{0, Palette::kBoardRim.Shade(-0.45f)}, {0.55f, Palette::kBoardRim.WithAlpha(0.6f)},
                                {1, Palette::kBoard.Shade(0.35f)}}});
    // The hole is filled after the lip, so it covers the part of the lip that reaches inside the
    // circle.
    canvas.Fill(hole, RadialGradient{{c.x, c.y + 0.25f * r}, 1.2f * r,
                                     1.2f * r,
                                     {{0, Palette::kHole.Shade(0.08f)}, {1, Palette::kHole.Shade(-0.35f)}}});
    InnerShadow(canvas, hole, {{0, 0.16f * r}, 0.14f * r, Palette::kShadow.WithAlpha(0.85f)});
}

}  // namespace

Point BoardLayout::HoleCenter(int row, int column) const {
    // Row 0 is at the bottom, as y grows downwards. Taking off half of the count less one centres
    // the grid for odd and even counts: seven columns would run from -3 to 3 pitches, six rows
    // from -2.5 to 2.5.
    return {gridCenter.x + (static_cast<float>(column) - (kColumns - 1) / 2.0f) * pitchX,
            gridCenter.y - (static_cast<float>(row) - (kRows - 1) / 2.0f) * pitchY};
}

BoardLayout LayoutBoard(int width, int height, float scale) {
    BoardLayout l;
    l.width = std::max(width, 1);
    l.height = std::max(height, 1);
    const float w = static_cast<float>(l.width);
    const float h = static_cast<float>(l.height);
    // The board's own shadow needs a little room below it.
    const float shadowRoom = 0.022f * w;
    // For a width of 1000 the room is 22 pixels: 11 on the left and on the right, 4.4 above and
    // 17.6 below, where the shadow falls.
    l.body = {shadowRoom * 0.5f, shadowRoom * 0.2f, w - shadowRoom, h - shadowRoom};
    // The rim follows the caller's scale, while the other measures follow the bitmap's size.
    l.rim = 12 * scale;
    l.cornerRadius = 0.06f * l.body.w;
    // The tighter of width and height sets the pitch, so a flat bitmap shrinks the grid instead of
    // pushing rows off the board: the rows together take at most 0.9 of the body's height.
    l.pitchX = std::min(kCellOfWidth * w, 0.9f * l.body.h / (BoardLayout::kRows * kRowPitch));
    l.pitchY = kRowPitch * l.pitchX;
    l.holeRadius = kHoleOfPitch * l.pitchX;
    l.gridCenter = l.body.Center();
    return l;
}

Bitmap PaintBoard(const BoardLayout& layout) {
    Canvas canvas(layout.width, layout.height);
    const RectF body = layout.body;
    const float u = body.w / 1000;  // one thousandth of the board, for the soft details

    Path outline;
    outline.AddRoundedRect(body, layout.cornerRadius);
    DropShadow(canvas, outline, {{0, 10 * u}, 12 * u, Palette::kShadow.WithAlpha(0.55f)});
    canvas.Fill(outline, LinearGradient{{0, body.y}, {0, body.Bottom()},
                                        {{0, Palette::kBoardRim.Shade(0.12f)}, {1, Palette::kBoardRim.Shade(-0.2f)}}});

    const RectF faceRect = body.Inset(layout.rim);
    Path face;
    // Taking the rim off the radius as well gives the inner and outer corners the same centres, so
    // the rim keeps its width round the bend.
    face.AddRoundedRect(faceRect, layout.cornerRadius - layout.rim);
    canvas.Fill(face, LinearGradient{{0, faceRect.y}, {0, faceRect.Bottom()},
                                     {{0, Palette::kBoard.Shade(0.1f)},
                                      {0.5f, Palette::kBoard},
                                      {1, Palette::kBoard.Shade(-0.1f)}}});
    // The face catches light along its upper edge and sits in shadow along the lower one.
    InnerShadow(canvas, face, {{0, 3 * u}, 3 * u, kWhite.WithAlpha(0.28f)});
    InnerShadow(canvas, face, {{0, -4 * u}, 4 * u, Palette::kShadow.WithAlpha(0.35f)});

    Path holes;
    for (int row = 0; row < BoardLayout::kRows; ++row)
        for (int column = 0; column < BoardLayout::kColumns; ++column) {
            PaintHole(canvas, layout, layout.HoleCenter(row, column));
            // The circles are collected here so that the gloss can leave them out below.
            holes.AddCircle(layout.HoleCenter(row, column), layout.holeRadius);
        }

    // A faint gloss over the upper half of the face, as on moulded plastic (not inside the holes).
    Mask gloss = canvas.Coverage(face);
    gloss.Subtract(canvas.Coverage(holes));
    Path upper;
    upper.AddEllipse({faceRect.Center().x, faceRect.y - 0.15f * faceRect.h}, 0.85f * faceRect.w, 0.55f * faceRect.h);
    // Blur works within the mask's own rectangle, so the ellipse is padded first; without the
    // margin its soft edge would be cut off there.
    gloss.Intersect(canvas.Coverage(upper).Padded(BlurMargin(8 * u)).Blur(8 * u));
    canvas.FillMask(gloss, LinearGradient{{0, faceRect.y}, {0, faceRect.y + 0.4f * faceRect.h},
                                          {{0, kWhite.WithAlpha(0.10f)}, {1, kWhite.WithAlpha(0)}}});
    return canvas.ToBitmap();
}

}  // namespace Engine::Art
