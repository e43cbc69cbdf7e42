#include "ui/kit/game_art.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/media/art/board_art.h"
#include "engine/media/art/marker_art.h"
#include "engine/media/art/panel_art.h"
#include "engine/media/art/scene_art.h"

namespace DravikGame::UI::GameArt {
namespace {

float pixelsPerUnit = 1.0f;

int Pixels(float units) {
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

// Pictures already painted, by kind and pixel size.
template <class Paint>
Engine::SpriteRef Cached(const std::string& key, Paint paint) {
    static std::map<std::string, Engine::SpriteRef> cache;
    auto found = cache.find(key);
    if (found == cache.end()) found = cache.emplace(key, paint()).first;
    return found->second;
}

}  // namespace

void SetPixelsPerUnit(float value) {
    pixelsPerUnit = value > 0.0f ? value : 1.0f;
}

float PixelsPerUnit() {
    return pixelsPerUnit;
}

Engine::SpriteRef Background(Engine::Vector2 canvas) {
    // Half the screen's resolution is plenty for a soft gradient; less would show its dithering.
    const int w = Pixels(canvas.x / 2), h = Pixels(canvas.y / 2);
    return Cached("background:" + std::to_string(w) + "x" + std::to_string(h), [w, h] {
        return Engine::Sprite::Create("background", Engine::Art::PaintBackground(w, h), pixelsPerUnit / 2);
    });
}

Engine::SpriteRef Board(Engine::Vector2 size) {
    const int w = Pixels(size.x), h = Pixels(size.y);
    return Cached("board:" + std::to_string(w) + "x" + std::to_string(h), [w, h] {
        return Engine::Sprite::Create(
            "board", Engine::Art::PaintBoard(Engine::Art::LayoutBoard(w, h, pixelsPerUnit)), pixelsPerUnit);
    });
}

Engine::SpriteRef Icon(Engine::Art::Icon icon, float size) {
    const int px = Pixels(size);
    return Cached("icon:" + std::to_string(static_cast<int>(icon)) + ":" + std::to_string(px), [icon, px] {
        return Engine::Sprite::Create("icon", Engine::Art::PaintIcon(icon, px), pixelsPerUnit);
    });
}

Engine::SpriteRef RoundButton(Engine::Art::PanelStyle style, float size) {
    const int px = Pixels(size);
    return Cached("round:" + std::to_string(static_cast<int>(style)) + ":" + std::to_string(px), [style, px] {
        return Engine::Sprite::Create("round button", Engine::Art::PaintRoundButton(style, px),
                                      pixelsPerUnit);
    });
}

Engine::SpriteRef Disc(Engine::Art::DiscColor color, float size) {
    const int px = Pixels(size);
    return Cached("disc:" + std::to_string(static_cast<int>(color)) + ":" + std::to_string(px), [color, px] {
        return Engine::Sprite::Create("disc", Engine::Art::PaintDisc(color, px), pixelsPerUnit);
    });
}

SlicedPanel Panel(Engine::Art::PanelStyle style) {
    static std::map<std::pair<int, float>, SlicedPanel> cache;
    const std::pair<int, float> key{static_cast<int>(style), pixelsPerUnit};
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    Engine::Art::NineSlice slice = Engine::Art::PanelNineSlice(style, pixelsPerUnit);
    auto sprite = std::make_shared<Engine::Sprite>(
        *Engine::Sprite::Create("panel", std::move(slice.bitmap), pixelsPerUnit));
    sprite->borderLeft = static_cast<float>(slice.left);
    sprite->borderRight = static_cast<float>(slice.right);
    sprite->borderTop = static_cast<float>(slice.top);
    sprite->borderBottom = static_cast<float>(slice.bottom);
    const SlicedPanel panel{sprite, static_cast<float>(slice.outset) / pixelsPerUnit};
    return cache.emplace(key, panel).first->second;
}

SlicedPanel FocusRing(float radius) {
    // Whole units: a few radii serve every control.
    const int units = std::max(0, static_cast<int>(std::lround(radius)));
    static std::map<std::pair<int, float>, SlicedPanel> cache;
    const std::pair<int, float> key{units, pixelsPerUnit};
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    Engine::Art::NineSlice slice = Engine::Art::PaintFocusRing(static_cast<float>(units), pixelsPerUnit);
    auto sprite = std::make_shared<Engine::Sprite>(
        *Engine::Sprite::Create("focus ring", std::move(slice.bitmap), pixelsPerUnit));
    sprite->borderLeft = sprite->borderRight = static_cast<float>(slice.left);
    sprite->borderTop = sprite->borderBottom = static_cast<float>(slice.top);
    const SlicedPanel ring{sprite, static_cast<float>(slice.outset) / pixelsPerUnit};
    return cache.emplace(key, ring).first->second;
}

Engine::SpriteRef WinLine(float thickness) {
    const int px = Pixels(thickness);
    return Cached("win line:" + std::to_string(px), [px] {
        Engine::Art::NineSlice slice = Engine::Art::PaintWinLine(px);
        auto sprite = std::make_shared<Engine::Sprite>(
            *Engine::Sprite::Create("win line", std::move(slice.bitmap), pixelsPerUnit));
        // The line's thickness is the picture's: it is sliced along its length only.
        sprite->borderLeft = static_cast<float>(slice.left);
        sprite->borderRight = static_cast<float>(slice.right);
        return Engine::SpriteRef(sprite);
    });
}

Engine::SpriteRef TurnRing(float size) {
    const int px = Pixels(size);
    return Cached("turn ring:" + std::to_string(px), [px] {
        return Engine::Sprite::Create("turn ring", Engine::Art::PaintTurnRing(px), pixelsPerUnit);
    });
}

Engine::SpriteRef Badge(float size) {
    const int px = Pixels(size);
    return Cached("badge:" + std::to_string(px), [px] {
        return Engine::Sprite::Create("badge", Engine::Art::PaintBadge(px), pixelsPerUnit);
    });
}

Engine::SpriteRef CellHighlight(float size, float holeFraction) {
    const int px = Pixels(size);
    return Cached("cell highlight:" + std::to_string(px) + ":" + std::to_string(holeFraction),
                  [px, holeFraction] {
                      return Engine::Sprite::Create(
                          "cell highlight", Engine::Art::PaintCellHighlight(px, holeFraction), pixelsPerUnit);
                  });
}

Engine::SpriteRef HintMark(float size, float holeFraction) {
    const int px = Pixels(size);
    return Cached("hint mark:" + std::to_string(px) + ":" + std::to_string(holeFraction), [px, holeFraction] {
        return Engine::Sprite::Create("hint mark", Engine::Art::PaintHintMark(px, holeFraction),
                                      pixelsPerUnit);
    });
}

}  // namespace DravikGame::UI::GameArt
