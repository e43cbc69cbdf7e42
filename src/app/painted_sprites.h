#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/art/nine_slice.h"
#include "engine/core/sprite.h"
#include "ui/kit/game_art.h"

// Sprites of the game screen's own pictures, painted once for the screen's pixels.
namespace DravikGame::App {

inline int PixelsFor(float units) {
    return std::max(1, static_cast<int>(std::lround(units * UI::GameArt::PixelsPerUnit())));
}

// A picture `units` across; `paint` makes it from its size in pixels.
template <class Paint>
Engine::SpriteRef Painted(const std::string& name, float units, Paint paint) {
    return Engine::Sprite::Create(name, paint(PixelsFor(units)), UI::GameArt::PixelsPerUnit());
}

// A picture `units` thick that stretches between its slices.
template <class Paint>
Engine::SpriteRef PaintedSlices(const std::string& name, float units, Paint paint) {
    Engine::Art::NineSlice slice = paint(PixelsFor(units));
    auto sprite = std::make_shared<Engine::Sprite>(
        *Engine::Sprite::Create(name, std::move(slice.bitmap), UI::GameArt::PixelsPerUnit()));
    sprite->borderLeft = static_cast<float>(slice.left);
    sprite->borderRight = static_cast<float>(slice.right);
    sprite->borderTop = static_cast<float>(slice.top);
    sprite->borderBottom = static_cast<float>(slice.bottom);
    return sprite;
}

}  // namespace DravikGame::App
