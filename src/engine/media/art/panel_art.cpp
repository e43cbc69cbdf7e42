/*
 * Paints panels, buttons and badges into bitmaps. LookOf describes each style in reference units,
 * and the painters multiply by a scale to get pixels. PaintPanel widens the canvas by Outset to
 * make room for the shadow, lets PaintFace draw, and returns the bitmap with the corner sizes that
 * must not stretch. PaintRoundButton shares PaintFace but passes a circle, while PaintBadge draws
 * its own discs.
 */
#include "engine/media/art/panel_art.h"

#include <algorithm>
#include <cmath>

#include "engine/media/art/paint/effects.h"
#include "engine/media/art/paint/stroke.h"
#include "engine/media/art/palette.h"

namespace Engine::Art {
namespace {

struct Look {
    float radius;  // reference units
    Color fill;
    Color border;       // drawn inside the edge
    float borderWidth;  // reference units
    Shadow shadow;      // offset and blur in reference units
    bool lip;           // a darker lower edge, as on a pressable key
};

Look LookOf(PanelStyle style) {
    const Shadow none{{0, 0}, 0, {}};
    switch (style) {
        case PanelStyle::Panel:
            return {.radius = 28,
                    .fill = kWhite.WithAlpha(0.12f),
                    .border = kWhite.WithAlpha(0.25f),
                    .borderWidth = 2,
                    .shadow = none,
                    .lip = false};
        case PanelStyle::Popup:
            return {.radius = 36,
                    .fill = Palette::kPopup,
                    .border = kWhite.WithAlpha(0.14f),
                    .borderWidth = 2,
                    .shadow = {{0, 12}, 22, kBlack.WithAlpha(0.5f)},
                    .lip = false};
        // With a lip, PaintFace returns before it draws a border, so the width is 0 and the border
        // colour serves only as the highlight along the top of the face.
        case PanelStyle::PrimaryButton:
            return {.radius = 30,
                    .fill = Palette::kPrimary,
                    .border = Palette::kPrimary.Shade(0.35f),
                    .borderWidth = 0,
                    .shadow = {{0, 6}, 6, kBlack.WithAlpha(0.3f)},
                    .lip = true};
        // The shadow is nearer and tighter than the unpressed button's, so the outsets differ: at
        // scale 1 they are 3 * 3 + 2 = 11 and 3 * 6 + 6 = 24 pixels. Code that swaps the two
        // pictures must use each one's own outset.
        case PanelStyle::PrimaryPressed:
            return {.radius = 30,
                    .fill = Palette::kPrimaryPressed,
                    .border = Palette::kPrimaryPressed.Shade(0.2f),
                    .borderWidth = 0,
                    .shadow = {{0, 2}, 3, kBlack.WithAlpha(0.3f)},
                    .lip = true};
        case PanelStyle::SecondaryButton:
            return {.radius = 30,
                    .fill = kWhite.WithAlpha(0.15f),
                    .border = kWhite.WithAlpha(0.3f),
                    .borderWidth = 2,
                    .shadow = none,
                    .lip = false};
    }
    // Reached only by a value outside the enumerators; the Panel case returns, so the call goes no
    // deeper.
    return LookOf(PanelStyle::Panel);
}

// Pixels from the panel's edge inwards in which its corner, lip or shadow still varies: beyond
// them every row (and column) is the same.
int Corner(const Look& look, float scale) {
    // The shadow is taken to reach three blur lengths. Popup at scale 1 gives 36 + 3 * 22 = 102,
    // and 103 with the spare pixel added below.
    const float shade = std::max(look.radius, look.lip ? 8.0f : 0.0f) + 3 * look.shadow.blur;
    return static_cast<int>(std::ceil(shade * scale)) + 1;
}

// One margin for all four sides, sized for the side the shadow is shifted towards. Only the
// vertical offset counts, as every look has a horizontal offset of 0; a sideways shadow would need
// it added here.
int Outset(const Look& look, float scale) {
    return look.shadow.blur > 0
               ? static_cast<int>(std::ceil((3 * look.shadow.blur + std::abs(look.shadow.offset.y)) * scale))
               : 0;
}

// Paints the face of a panel or button over `r`.
void PaintFace(Canvas& canvas, const Look& look, const Path& outline, const RectF& r, float radius,
               float scale) {
    // Drawn first, so that the face lies over the shadow.
    if (look.shadow.blur > 0)
        DropShadow(canvas, outline,
                   {look.shadow.offset * scale, look.shadow.blur * scale, look.shadow.color});
    if (look.lip) {
        // The key's lower edge shows below its face; the face itself is a touch lighter at the top.
        canvas.Fill(outline, look.fill.Shade(-0.22f));
        // At least one pixel, so that the lip does not vanish at small scales.
        const float lip = std::max(1.0f, 6 * scale);
        const Path top = Path::RoundedRect({r.x, r.y, r.w, r.h - lip}, radius);
        canvas.Fill(top, look.fill);
        InnerShadow(canvas, top, {{0, 2.5f * scale}, 2 * scale, look.border.WithAlpha(0.9f)});
        return;
    }
    canvas.Fill(outline, look.fill);
    if (look.borderWidth > 0) {
        const float b = look.borderWidth * scale;
        // The border is the outline's coverage minus that of a shape inset by the border width,
        // which keeps both of its edges smooth. Reducing the inner radius by the same width keeps
        // the corners concentric. The fill already lies beneath, so a translucent border blends
        // with it.
        Mask border = canvas.Coverage(outline);
        const Path inner = Path::RoundedRect(r.Inset(b), std::max(0.0f, radius - b));
        border.Subtract(canvas.Coverage(inner));
        canvas.FillMask(border, look.border);
    }
}

}  // namespace

NineSlice PaintPanel(PanelStyle style, int width, int height, float scale) {
    const Look look = LookOf(style);
    const int outset = Outset(look, scale);
    Canvas canvas(width + 2 * outset, height + 2 * outset);
    const RectF r{static_cast<float>(outset), static_cast<float>(outset), static_cast<float>(width),
                  static_cast<float>(height)};
    // A panel smaller than two radii gets fully rounded ends instead of corners that overlap.
    const float radius = std::min(look.radius * scale, std::min(r.w, r.h) / 2);
    const Path outline = Path::RoundedRect(r, radius);
    PaintFace(canvas, look, outline, r, radius, scale);
    // Corners are measured from the edge of the bitmap, so the shadow margin is part of them.
    const int corner = outset + Corner(look, scale);
    // No dithering: the middle row and column are repeated, and so would be their noise.
    return {canvas.ToBitmap(false), corner, corner, corner, corner, outset};
}

int PanelOutset(PanelStyle style, float scale) {
    return Outset(LookOf(style), scale);
}

NineSlice PanelNineSlice(PanelStyle style, float scale) {
    const Look look = LookOf(style);
    // Two corners plus two pixels that can stretch. Popup at scale 1 gives a side of 2 * 103 + 2 =
    // 208; with outsets of 78 the bitmap is 364 wide, and corners of 181 leave 2 in the middle.
    const int side = 2 * Corner(look, scale) + 2;
    return PaintPanel(style, side, side, scale);
}

Bitmap PaintRoundButton(PanelStyle style, int size) {
    const Look look = LookOf(style);
    // Shadows and borders are proportioned to a 120-unit tool bar button.
    const float scale = static_cast<float>(size) / 130;
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const float radius = 55 * scale;
    // The circle sits 3 units above the centre to leave more room for the shadow below. At size
    // 130 it spans 7 to 117 vertically, leaving 13 pixels under it.
    const RectF r{s / 2 - radius, s / 2 - radius - 3 * scale, 2 * radius, 2 * radius};
    const Path outline = Path::Circle(r.Center(), radius);
    PaintFace(canvas, look, outline, r, radius, scale);
    return canvas.ToBitmap();
}

Bitmap PaintBadge(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Point c{s / 2, s / 2};
    const Path outer = Path::Circle(c, 0.46f * s);
    DropShadow(canvas, outer, {{0, 0.03f * s}, 0.025f * s, kBlack.WithAlpha(0.35f)});
    canvas.Fill(outer, kWhite);
    // The white disc stays visible as a ring 0.08 of the size wide, 8 pixels at size 100.
    const Path inner = Path::Circle(c, 0.38f * s);
    canvas.Fill(inner,
                LinearGradient{{0, c.y - 0.38f * s},
                               {0, c.y + 0.38f * s},
                               {{0, Palette::kBadge.Shade(0.12f)}, {1, Palette::kBadge.Shade(-0.12f)}}});
    return canvas.ToBitmap();
}

}  // namespace Engine::Art
