/*
 * Composes the contact sheets by painting the game's pictures at the size they are shown and
 * laying them on a canvas from back to front, so a later call covers an earlier one and the order
 * of calls matters. Small helpers centre a picture on a point, dress a rectangle with a stretched
 * panel, or build a button, disc or player panel from several pictures. Each sheet function loads
 * its own fonts, shares no changing state with the others and returns its canvas as a bitmap.
 * Positions are canvas pixels with y growing downwards, mostly fixed numbers, so moving a part
 * means adjusting its labels and neighbours by hand.
 */
#include "engine/media/art/preview/contact_sheet.h"

#include <cmath>
#include <string>

#include "engine/media/art/board_art.h"
#include "engine/media/art/disc_art.h"
#include "engine/media/art/icon_art.h"
#include "engine/media/art/marker_art.h"
#include "engine/media/art/paint/canvas.h"
#include "engine/media/art/palette.h"
#include "engine/media/art/panel_art.h"
#include "engine/media/art/preview/preview_text.h"
#include "engine/media/art/scene_art.h"

namespace Engine::Art::Preview {
namespace {

// Absolute paths, as some Linux distributions install the DejaVu fonts. On a machine without them
// the sheets are still painted, only without their text.
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kMonoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Loads the three fonts as it is constructed. The results of `Load` are not checked, because a
// font that failed to load simply draws nothing.
struct Fonts {
    PreviewFont bold, mono, regular;
    Fonts() {
        bold.Load(kBoldFont);
        mono.Load(kMonoFont);
        regular.Load(kRegularFont);
    }
};

// Stretches a nine-slice picture the way the renderer does, to dress a w x h rectangle.
Bitmap Stretch(const NineSlice& n, int w, int h) {
    // The outset is the margin around the body, so the result is larger than w x h by the outset
    // on every side. A caller that wants the body on its rectangle has to shift the picture left
    // and up by the outset.
    const int ow = w + 2 * n.outset, oh = h + 2 * n.outset;
    Bitmap out(ow, oh);
    // Maps a target coordinate to a source one along one axis. Both ends are copied pixel for
    // pixel and everything between repeats the single middle source pixel. With lead and trail 20,
    // source 100 and size 300, 5 maps to 5, 290 to 100 - 10 = 90, and 150 to 20 + 60 / 2 = 50.
    auto map = [](int d, int size, int lead, int trail, int source) {
        if (d < lead) return d;
        if (d >= size - trail) return source - (size - d);
        return lead + (source - lead - trail) / 2;
    };
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            const int sx = map(x, ow, n.left, n.right, n.bitmap.width);
            const int sy = map(y, oh, n.top, n.bottom, n.bitmap.height);
            const std::uint8_t* s = n.bitmap.Pixel(sx, sy);
            // Copies the four channel bytes unchanged; nothing is blended between source pixels,
            // so corners stay sharp.
            std::copy(s, s + 4, out.Pixel(x, y));
        }
    return out;
}

// Centres the picture on a point and rounds its top left corner to whole pixels: a picture 130
// wide centred on x = 100 starts at 35.
void Place(Canvas& canvas, const Bitmap& bitmap, Point center, Color tint = kWhite) {
    canvas.DrawBitmap(bitmap, static_cast<int>(std::lround(center.x - bitmap.width / 2.0f)),
                      static_cast<int>(std::lround(center.y - bitmap.height / 2.0f)), tint);
}

// Dresses `r` with a panel. By default the style's nine-slice picture is stretched to fit; with
// `fromNineSlice` false the panel is first painted for the size of `r`. The rectangle is truncated
// to whole pixels.
void PlacePanel(Canvas& canvas, PanelStyle style, const RectF& r, bool fromNineSlice = true) {
    const NineSlice n = fromNineSlice ? PanelNineSlice(style, 1)
                                      : PaintPanel(style, static_cast<int>(r.w), static_cast<int>(r.h), 1);
    // Taking the outset off the corner puts the body of the panel on `r` and lets the margin spill
    // over its edges.
    canvas.DrawBitmap(Stretch(n, static_cast<int>(r.w), static_cast<int>(r.h)),
                      static_cast<int>(r.x) - n.outset, static_cast<int>(r.y) - n.outset);
}

// Draws the round button first and the icon, half as wide, on top. The icon is lifted by 0.023 of
// the size, about 3 pixels on a button of 130, and is dark on the primary style but white on the
// others.
void IconButton(Canvas& canvas, Icon icon, Point c, int size,
                PanelStyle style = PanelStyle::SecondaryButton) {
    Place(canvas, PaintRoundButton(style, size), c);
    const Color tint = style == PanelStyle::PrimaryButton ? Color::Hex(0x1A1A1A) : kWhite;
    Place(canvas, PaintIcon(icon, size / 2), {c.x, c.y - static_cast<float>(size) * 0.023f}, tint);
}

// Draws a disc with its move number; 0 or less leaves the number out. The digits scale with the
// disc: at size 118 they are 47.2 pixels tall and sit about 1.4 pixels above the centre.
void Disc(Canvas& canvas, const Fonts& fonts, DiscColor color, Point c, int size, int number) {
    Place(canvas, PaintDisc(color, size), c);
    if (number > 0)
        fonts.bold.DrawCentered(canvas, std::to_string(number), {c.x, c.y - 0.012f * size}, 0.4f * size,
                                DiscNumberColor(color));
}

// Lays out one player's panel relative to the corner of `r`, so both players share the same
// offsets. The ring marks the player to move and goes down before the disc, which would otherwise
// be covered where they overlap. The disc takes its size from the ring's fixed 170 pixels, not
// from the panel.
void PlayerPanel(Canvas& canvas, const Fonts& fonts, const RectF& r, DiscColor color, const char* name,
                 const char* clock, bool toMove) {
    PlacePanel(canvas, PanelStyle::Panel, r);
    const Point disc{r.x + 95, r.y + r.h / 2};
    if (toMove) Place(canvas, PaintTurnRing(170), disc);
    Disc(canvas, fonts, color, disc, static_cast<int>(170 * kTurnRingDiscFraction), 0);
    fonts.bold.DrawCentered(canvas, name, {r.x + 300, r.y + 70}, 50, kWhite);
    fonts.mono.DrawCentered(canvas, clock, {r.x + 300, r.y + 140}, 48, kWhite);
    fonts.regular.DrawCentered(canvas, "moves: 7", {r.x + 300, r.y + 195}, 34, Color::Hex(0xB3C7E6));
}

}  // namespace

// Builds a fixed mid-game scene in layers: background, tool bar, panels, board, discs, highlights,
// winning line, action buttons. The result screen uses this picture as its base, so a change here
// shows on both sheets.
Bitmap PaintGameScreen() {
    const Fonts fonts;
    Canvas canvas(1080, 1920);
    canvas.DrawBitmap(PaintBackground(1080, 1920), 0, 0);

    IconButton(canvas, Icon::Menu, {100, 100}, 130);
    IconButton(canvas, Icon::Pause, {240, 100}, 130);
    IconButton(canvas, Icon::Settings, {700, 100}, 130);
    IconButton(canvas, Icon::Store, {840, 100}, 130);
    IconButton(canvas, Icon::Leaderboard, {980, 100}, 130);

    PlayerPanel(canvas, fonts, {30, 195, 450, 235}, DiscColor::RED, "Player", "01:24", true);
    PlayerPanel(canvas, fonts, {600, 195, 450, 235}, DiscColor::YELLOW, "Master", "00:58", false);
    fonts.bold.DrawCentered(canvas, "2:1", {540, 312}, 64, kWhite);

    const BoardLayout layout = LayoutBoard(1000, 940, 1);
    const Point origin{40, 560};
    const int discSize = DiscSizeForHole(layout.holeRadius);
    const int cell = static_cast<int>(layout.pitchX);
    // A disc waiting above column 3. It is drawn before the board, so the board would cover any
    // part reaching below its upper edge.
    Disc(canvas, fonts, DiscColor::RED, {origin.x + layout.HoleCenter(0, 3).x, 500}, discSize, 0);
    canvas.DrawBitmap(PaintBoard(layout), static_cast<int>(origin.x), static_cast<int>(origin.y));

    // Rows from the bottom, columns from the left: R red, Y yellow, . empty.
    const char* rows[] = {"YRRRRYY", ".YYRY..", "..RYR..", "...Y..."};
    // Numbers follow the reading order of the table, not a playable order of moves: the bottom row
    // gets 1 to 7, the next 8 to 11, and the single disc of the top row 15.
    int move = 1;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 7; ++column) {
            const char c = rows[row][column];
            if (c == '.') continue;
            Disc(canvas, fonts, c == 'R' ? DiscColor::RED : DiscColor::YELLOW,
                 origin + layout.HoleCenter(row, column), discSize, move++);
        }
    // Here the radius is a fraction of the truncated cell size, the same whole number that is
    // passed as the picture's size.
    const float hole = layout.holeRadius / static_cast<float>(cell);
    for (int row = 0; row < 6; ++row)
        Place(canvas, PaintCellHighlight(cell, hole), origin + layout.HoleCenter(row, 6),
              kWhite.WithAlpha(0.75f));
    // Two tints of the hint highlight, shown on empty cells that rest directly on a disc of the
    // bottom row.
    Place(canvas, PaintHintHighlight(cell, hole), origin + layout.HoleCenter(1, 5), Color{0, 0.5f, 0, 0.5f});
    Place(canvas, PaintHintHighlight(cell, hole), origin + layout.HoleCenter(1, 0),
          Color::Hex(0x69F0AE, 0.9f));

    // Covers the four red discs in columns 1 to 4 of the bottom row. The line is longer than the
    // distance between the outer hole centres by its own height, so it runs half a height past
    // each: with centres 400 apart and a height of 44 it is 444 long and starts 22 to the left.
    // Changing the table above means moving these end points too.
    const NineSlice line = PaintWinLine(44);
    const Point a = origin + layout.HoleCenter(0, 1), b = origin + layout.HoleCenter(0, 4);
    canvas.DrawBitmap(Stretch(line, static_cast<int>(b.x - a.x) + line.bitmap.height, line.bitmap.height),
                      static_cast<int>(a.x) - line.bitmap.height / 2,
                      static_cast<int>(a.y) - line.bitmap.height / 2);

    IconButton(canvas, Icon::Hint, {360, 1640}, 180);
    IconButton(canvas, Icon::Cancel, {720, 1640}, 180);
    // Each badge sits 70 right of and 65 above the centre of its button, and its digit shares the
    // badge's centre.
    for (Point p : {Point{430, 1575}, Point{790, 1575}})
        Place(canvas, PaintBadge(64), p);
    fonts.bold.DrawCentered(canvas, "3", {430, 1575}, 30, kWhite);
    fonts.bold.DrawCentered(canvas, "0", {790, 1575}, 30, kWhite);
    return canvas.ToBitmap();
}

// Darkens a freshly painted game screen with a black layer of 0.55 opacity, then adds the result
// window and the confetti above it. The veil has to come before the popup, or it would dim the
// window as well.
Bitmap PaintResultScreen() {
    const Fonts fonts;
    Canvas canvas(1080, 1920);
    canvas.DrawBitmap(PaintGameScreen(), 0, 0);
    canvas.Fill(Path().AddRect({0, 0, 1080, 1920}), kBlack.WithAlpha(0.55f));
    const RectF card{90, 560, 900, 760};
    PlacePanel(canvas, PanelStyle::Popup, card);
    Place(canvas, PaintIcon(Icon::Trophy, 200), {540, 700}, Palette::kGold);
    fonts.bold.DrawCentered(canvas, "You won!", {540, 860}, 72, kWhite);
    fonts.regular.DrawCentered(canvas, "Time 01:24, 21 moves", {540, 940}, 42, Color::Hex(0xB3C7E6));
    PlacePanel(canvas, PanelStyle::PrimaryButton, {180, 1010, 720, 120});
    fonts.bold.DrawCentered(canvas, "New game", {540, 1066}, 48, Color::Hex(0x1A1A1A));
    PlacePanel(canvas, PanelStyle::SecondaryButton, {180, 1160, 340, 110});
    fonts.bold.DrawCentered(canvas, "Replay", {350, 1215}, 44, kWhite);
    PlacePanel(canvas, PanelStyle::SecondaryButton, {560, 1160, 340, 110});
    fonts.bold.DrawCentered(canvas, "Save", {730, 1215}, 44, kWhite);
    // Sits 30 pixels in from the right and top edges of the card, near its corner at (990, 560),
    // and so overhangs both edges.
    IconButton(canvas, Icon::Close, {960, 590}, 110);
    // Confetti in the players' colours and gold, thrown about the window.
    const Color tints[] = {DiscBaseColor(DiscColor::RED), DiscBaseColor(DiscColor::YELLOW), Palette::kGold};
    // A linear congruential generator with a fixed seed, so every run scatters the confetti alike
    // and sheets can be compared. Unsigned overflow wraps and acts as the modulus 2^32. The lowest
    // 8 bits are dropped because they repeat after short periods. The first call gives state
    // 1025555898, shifted 4006077, and modulo 1080 that is 357.
    std::uint32_t state = 7;
    auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < 40; ++i) {
        // Braces evaluate from left to right, so x always takes the first number and y the second.
        const Point at{next(1080), 380 + next(1200)};
        // Keeps the centres of the pieces off the card, though a piece near the border may still
        // overlap it. Skipped pieces are not replaced, so at most 40 appear.
        if (at.x > card.x && at.x < card.Right() && at.y > card.y && at.y < card.Bottom()) continue;
        Place(canvas,
              PaintConfetti(static_cast<ConfettiShape>(i % kConfettiShapeCount),
                            30 + static_cast<int>(next(30))),
              at, tints[i % 3]);
    }
    for (Point p : {Point{150, 520}, Point{940, 1400}, Point{120, 1380}})
        Place(canvas, PaintSparkle(90), p, Palette::kGold.Shade(0.5f));
    return canvas.ToBitmap();
}

// Fills holes from row 0 upwards, going through the colours twice: the first round shows bare
// discs, the second the same colours with numbers.
Bitmap PaintBoardColours() {
    const Fonts fonts;
    Canvas canvas(1080, 1000);
    canvas.DrawBitmap(PaintBackground(1080, 1000), 0, 0);
    const BoardLayout layout = LayoutBoard(1000, 940, 1);
    const Point origin{40, 30};
    canvas.DrawBitmap(PaintBoard(layout), static_cast<int>(origin.x), static_cast<int>(origin.y));
    const int discSize = DiscSizeForHole(layout.holeRadius);
    for (int i = 0; i < 2 * kDiscColorCount; ++i) {
        // With seven columns and ten colours, i = 13 lands in row 1, column 6, as colour 3 with
        // number 14. The twenty discs then take up two full rows and six holes of a third.
        const int row = i / BoardLayout::kColumns, column = i % BoardLayout::kColumns;
        Disc(canvas, fonts, static_cast<DiscColor>(i % kDiscColorCount),
             origin + layout.HoleCenter(row, column), discSize, i < kDiscColorCount ? 0 : i + 1);
    }
    return canvas.ToBitmap();
}

// Lays out the separate parts in bands from top to bottom: icons, discs, then panels on the left
// and particles, masks and markers on the right.
Bitmap PaintPartsSheet() {
    const Fonts fonts;
    Canvas canvas(1400, 1500);
    canvas.DrawBitmap(PaintBackground(1400, 1500), 0, 0);
    // Icons on both round button styles, and small on their own.
    for (int i = 0; i < kIconCount; ++i) {
        // Thirteen icons per row, the last centred on x = 1318. The rows are 250 apart to leave
        // room for the primary button 105 below each. There is space for 26 icons: a third row
        // would start at y = 570 and run into the strip of small icons at 550.
        const float x = 70 + static_cast<float>(i % 13) * 104;
        const float y = 70 + static_cast<float>(i / 13) * 250;
        IconButton(canvas, static_cast<Icon>(i), {x, y}, 96);
        IconButton(canvas, static_cast<Icon>(i), {x, y + 105}, 96, PanelStyle::PrimaryButton);
    }
    for (int i = 0; i < kIconCount; ++i)
        Place(canvas, PaintIcon(static_cast<Icon>(i), 48), {40 + static_cast<float>(i) * 52, 550});
    // Every disc colour, with and without a number, and the turn ring.
    for (int i = 0; i < kDiscColorCount; ++i) {
        // Ten discs end at x = 1245; an eleventh, centred on 1375, would cross the right edge. The
        // numbers start at 10, so that each disc shows two digits.
        const float x = 75 + static_cast<float>(i) * 130;
        Disc(canvas, fonts, static_cast<DiscColor>(i), {x, 660}, 118, 0);
        Disc(canvas, fonts, static_cast<DiscColor>(i), {x, 790}, 118, 10 + i * 3);
    }
    // Panels and buttons, drawn from their nine-slice pictures.
    PlacePanel(canvas, PanelStyle::Popup, {60, 900, 600, 520});
    fonts.bold.DrawCentered(canvas, "You won!", {360, 980}, 72, kWhite);
    PlacePanel(canvas, PanelStyle::Panel, {110, 1040, 500, 120});
    fonts.regular.DrawCentered(canvas, "Time 01:24, 21 moves", {360, 1100}, 34, Color::Hex(0xB3C7E6));
    PlacePanel(canvas, PanelStyle::PrimaryButton, {110, 1190, 500, 100});
    fonts.bold.DrawCentered(canvas, "Play again", {360, 1236}, 48, Color::Hex(0x1A1A1A));
    PlacePanel(canvas, PanelStyle::SecondaryButton, {110, 1310, 240, 90});
    fonts.bold.DrawCentered(canvas, "Menu", {230, 1352}, 44, kWhite);
    PlacePanel(canvas, PanelStyle::PrimaryPressed, {370, 1310, 240, 90});
    fonts.bold.DrawCentered(canvas, "Held", {490, 1350}, 44, Color::Hex(0x1A1A1A));
    Place(canvas, PaintIcon(Icon::Trophy, 120), {600, 960}, Palette::kGold);
    // Particles in the players' colours and gold, sparkles, masks.
    const Color tints[] = {DiscBaseColor(DiscColor::RED), DiscBaseColor(DiscColor::YELLOW), Palette::kGold};
    // Four pieces per row give each shape its own column, and because 3 and 4 share no factor the
    // twelve pieces show every pair of shape and tint once. Piece 7 is a yellow star at (1000,
    // 1020).
    for (int i = 0; i < 12; ++i)
        Place(canvas, PaintConfetti(static_cast<ConfettiShape>(i % kConfettiShapeCount), 60),
              {760 + static_cast<float>(i % 4) * 80, 940 + static_cast<float>(i / 4) * 80}, tints[i % 3]);
    // Sizes 50, 80 and 110, one in each tint.
    for (int i = 0; i < 3; ++i)
        Place(canvas, PaintSparkle(50 + 30 * i), {780 + static_cast<float>(i) * 110, 1210}, tints[i]);
    Place(canvas, PaintCircleMask(80), {1150, 960}, kWhite.WithAlpha(0.5f));
    Place(canvas, PaintRoundedRectMask(140, 80, 20), {1150, 1080}, kWhite.WithAlpha(0.5f));
    const NineSlice line = PaintWinLine(30);
    canvas.DrawBitmap(Stretch(line, 500, 30), 760, 1300);
    Place(canvas, PaintTurnRing(170), {1200, 1330});
    Disc(canvas, fonts, DiscColor::BLUE, {1200, 1330}, static_cast<int>(170 * kTurnRingDiscFraction), 0);
    return canvas.ToBitmap();
}

}  // namespace Engine::Art::Preview
