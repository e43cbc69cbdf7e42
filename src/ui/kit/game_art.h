#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/art/disc_art.h"
#include "engine/art/icon_art.h"
#include "engine/art/nine_slice.h"
#include "engine/art/panel_art.h"
#include "engine/core/math.h"
#include "engine/core/sprite.h"

// The game's pictures as sprites, painted by code at the screen's pixel size so that they are drawn
// one to one, and kept for reuse. Sizes are reference units.
namespace DravikGame::UI::GameArt {

// Pixels per reference unit of the screen (1 for the headless canvas); set before building screens.
void SetPixelsPerUnit(float pixelsPerUnit);
float PixelsPerUnit();

// The screen's background, painted small and stretched over the canvas.
Engine::SpriteRef Background(Engine::Vector2 canvas);
// The board picture with its holes laid out for the cells of a board of this size.
Engine::SpriteRef Board(Engine::Vector2 size);
Engine::SpriteRef Icon(Engine::Art::Icon icon, float size);
Engine::SpriteRef RoundButton(Engine::Art::PanelStyle style, float size);
Engine::SpriteRef Disc(Engine::Art::DiscColor color, float size);

// A panel or button face, sliced to stretch over any rectangle; the picture reaches `outset` units
// beyond the rectangle (its shadow).
struct SlicedPanel {
    Engine::SpriteRef sprite;
    float outset = 0.0f;
};
SlicedPanel Panel(Engine::Art::PanelStyle style);

// The winning line's stroke, `thickness` units across with its glow, stretching along its length.
Engine::SpriteRef WinLine(float thickness);

inline int PixelsFor(float units) {
    return std::max(1, static_cast<int>(std::lround(units * PixelsPerUnit())));
}

// A picture `units` across that is painted once for its owner; `paint` makes it from its size in
// pixels.
template <class Paint>
Engine::SpriteRef Painted(const std::string& name, float units, Paint paint) {
    return Engine::Sprite::Create(name, paint(PixelsFor(units)), PixelsPerUnit());
}

// A picture `units` thick that stretches between its slices.
template <class Paint>
Engine::SpriteRef PaintedSlices(const std::string& name, float units, Paint paint) {
    Engine::Art::NineSlice slice = paint(PixelsFor(units));
    auto sprite = std::make_shared<Engine::Sprite>(
        *Engine::Sprite::Create(name, std::move(slice.bitmap), PixelsPerUnit()));
    sprite->borderLeft = static_cast<float>(slice.left);
    sprite->borderRight = static_cast<float>(slice.right);
    sprite->borderTop = static_cast<float>(slice.top);
    sprite->borderBottom = static_cast<float>(slice.bottom);
    return sprite;
}

}  // namespace DravikGame::UI::GameArt
