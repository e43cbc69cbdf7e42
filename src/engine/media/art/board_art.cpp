#include "engine/media/art/board_art.h"

#include <algorithm>
#include <cmath>

#include "engine/media/art/paint/effects.h"
#include "engine/media/art/palette.h"

namespace Engine::Art {
namespace {

constexpr float kCellOfWidth = 0.827f / BoardLayout::kColumns;
constexpr float kRowPitch = 1.06f;
constexpr float kHoleOfPitch = 0.41f;

// The holes of one row: their lips share one gradient from top to bottom, so they are painted as
// one shape.
void PaintHoleRow(Canvas& canvas, const BoardLayout& layout, int row) {
    const float r = layout.holeRadius;
    const float y = layout.HoleCenter(row, 0).y;
    // A bright lip below each hole and a dark one above make it read as drilled into the board.
    Path lips;
    for (int column = 0; column < BoardLayout::kColumns; ++column)
        lips.AddCircle(layout.HoleCenter(row, column), 1.085f * r);
    canvas.Fill(lips, LinearGradient{{0, y - r},
                                     {0, y + r},
                                     {{0, Palette::kBoardRim.Shade(-0.45f)},
                                      {0.55f, Palette::kBoardRim.WithAlpha(0.6f)},
                                      {1, Palette::kBoard.Shade(0.35f)}}});
    // Each hole is lit from below its middle and falls into deep shadow under its upper edge: a
    // gradient centred low in the hole does what an inner shadow would, at a fraction of the cost.
    for (int column = 0; column < BoardLayout::kColumns; ++column) {
        const Point c = layout.HoleCenter(row, column);
        const Path hole = Path::Circle(c, r);
        canvas.Fill(hole, RadialGradient{{c.x, c.y + 0.2f * r},
                                         1.2f * r,
                                         1.2f * r,
                                         {{0, Palette::kHole.Shade(0.08f)},
                                          {0.6f, Palette::kHole},
                                          {0.78f, Palette::kHole.Shade(-0.35f)},
                                          {1, Palette::kShadow.Shade(-0.6f)}}});
    }
}

// The board without its holes: shadow, rim, face and gloss. Nothing in it changes from left to
// right away from the corners.
void PaintFrame(Canvas& canvas, const BoardLayout& layout, const RectF& body) {
    const float u = layout.body.w / 1000;  // one thousandth of the board, for the soft details
    const Path outline = Path::RoundedRect(body, layout.cornerRadius);
    // The shadow fades out inside the room the layout leaves around the body (11 thousandths to
    // the sides, 4 above, 18 below), so that it keeps the board's rounded shape all round.
    DropShadow(canvas, outline, {{0, 6 * u}, 3.5f * u, Palette::kShadow.WithAlpha(0.6f)});
    canvas.Fill(outline,
                LinearGradient{{0, body.y},
                               {0, body.Bottom()},
                               {{0, Palette::kBoardRim.Shade(0.12f)}, {1, Palette::kBoardRim.Shade(-0.2f)}}});

    const RectF faceRect = body.Inset(layout.rim);
    const Path face = Path::RoundedRect(faceRect, layout.cornerRadius - layout.rim);
    canvas.Fill(face, LinearGradient{{0, faceRect.y},
                                     {0, faceRect.Bottom()},
                                     {{0, Palette::kBoard.Shade(0.1f)},
                                      {0.5f, Palette::kBoard},
                                      {1, Palette::kBoard.Shade(-0.1f)}}});
    // The face catches light along its upper edge and sits in shadow along the lower one, and has
    // a faint gloss over its upper part, as moulded plastic does.
    InnerShadow(canvas, face, {{0, 3 * u}, 3 * u, kWhite.WithAlpha(0.28f)});
    InnerShadow(canvas, face, {{0, -4 * u}, 4 * u, Palette::kShadow.WithAlpha(0.35f)});
    canvas.Fill(face, LinearGradient{{0, faceRect.y},
                                     {0, faceRect.y + 0.45f * faceRect.h},
                                     {{0, kWhite.WithAlpha(0.1f)}, {1, kWhite.WithAlpha(0)}}});
}

}  // namespace

Point BoardLayout::HoleCenter(int row, int column) const {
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
    l.body = {shadowRoom * 0.5f, shadowRoom * 0.2f, w - shadowRoom, h - shadowRoom};
    l.rim = 12 * scale;
    l.cornerRadius = 0.06f * l.body.w;
    l.pitchX = std::min(kCellOfWidth * w, 0.9f * l.body.h / (BoardLayout::kRows * kRowPitch));
    l.pitchY = kRowPitch * l.pitchX;
    l.holeRadius = kHoleOfPitch * l.pitchX;
    l.gridCenter = l.body.Center();
    return l;
}

Bitmap PaintBoard(const BoardLayout& layout) {
    // Paint the frame only as wide as its corners and shadows need, then widen it to the board's
    // width: the same picture for a fraction of the work.
    const float u = layout.body.w / 1000;
    const int corners = static_cast<int>(std::ceil(layout.body.x + layout.cornerRadius + 60 * u));
    const int narrow = std::min(layout.width, 2 * corners + 2);
    const int extra = layout.width - narrow;
    Canvas frame(narrow, layout.height);
    PaintFrame(frame, layout,
               {layout.body.x, layout.body.y, layout.body.w - static_cast<float>(extra), layout.body.h});
    Canvas canvas = extra > 0 ? frame.Widened(narrow / 2, extra) : std::move(frame);
    for (int row = 0; row < BoardLayout::kRows; ++row)
        PaintHoleRow(canvas, layout, row);
    return canvas.ToBitmap();
}

}  // namespace Engine::Art
