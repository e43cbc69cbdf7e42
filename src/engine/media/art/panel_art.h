#pragma once

#include "engine/media/art/nine_slice.h"

namespace Engine::Art {

enum class PanelStyle {
    Panel,            // white at 12 % over the background, 2-unit border, radius 28
    Popup,            // the opaque popup card, radius 36, with a deep soft shadow
    PrimaryButton,    // amber, with dark text on it
    PrimaryPressed,   // the amber button while held
    SecondaryButton,  // translucent white, with white text on it
};

// A rounded panel or button of `width` x `height` pixels (its shadow included in the picture and
// reported as the outset). `scale` is pixels per reference unit and sizes radius, border and shadow.
NineSlice PaintPanel(PanelStyle style, int width, int height, float scale);

// The smallest picture of the style that stretches to any size of at least its corners.
NineSlice PanelNineSlice(PanelStyle style, float scale);
// The outset (pixels) of the style's pictures at `scale`, without painting one.
int PanelOutset(PanelStyle style, float scale);

// A round button's face, `size` pixels across (shadow inside the picture), for an icon drawn on top:
// the tool bar's buttons and the hint and cancel buttons.
Bitmap PaintRoundButton(PanelStyle style, int size);

// The counter badge on the hint and cancel buttons: a red disc with a white border, for a white
// number drawn on top.
Bitmap PaintBadge(int size);

}  // namespace Engine::Art
