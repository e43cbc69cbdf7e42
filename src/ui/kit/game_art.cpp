#include "ui/kit/game_art.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/art/board_art.h"
#include "engine/art/marker_art.h"
#include "engine/art/scene_art.h"

namespace DravikGame::UI::GameArt {
namespace {

float pixelsPerUnit = 1.0f;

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
    const int w = PixelsFor(canvas.x / 2), h = PixelsFor(canvas.y / 2);
    return Cached("background:" + std::to_string(w) + "x" + std::to_string(h), [w, h] {
        return Engine::Sprite::Create("background", Engine::Art::PaintBackground(w, h), pixelsPerUnit / 2);
    });
}

Engine::SpriteRef Board(Engine::Vector2 size) {
    const int w = PixelsFor(size.x), h = PixelsFor(size.y);
    return Cached("board:" + std::to_string(w) + "x" + std::to_string(h), [w, h] {
        return Engine::Sprite::Create(
            "board", Engine::Art::PaintBoard(Engine::Art::LayoutBoard(w, h, pixelsPerUnit)), pixelsPerUnit);
    });
}

Engine::SpriteRef Icon(Engine::Art::Icon icon, float size) {
    const int px = PixelsFor(size);
    return Cached("icon:" + std::to_string(static_cast<int>(icon)) + ":" + std::to_string(px), [icon, px] {
        return Engine::Sprite::Create("icon", Engine::Art::PaintIcon(icon, px), pixelsPerUnit);
    });
}

Engine::SpriteRef RoundButton(Engine::Art::PanelStyle style, float size) {
    const int px = PixelsFor(size);
    return Cached("round:" + std::to_string(static_cast<int>(style)) + ":" + std::to_string(px), [style, px] {
        return Engine::Sprite::Create("round button", Engine::Art::PaintRoundButton(style, px),
                                      pixelsPerUnit);
    });
}

Engine::SpriteRef Disc(Engine::Art::DiscColor color, float size) {
    const int px = PixelsFor(size);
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

Engine::SpriteRef WinLine(float thickness) {
    return Cached("win line:" + std::to_string(PixelsFor(thickness)), [thickness] {
        return PaintedSlices("win line", thickness, [](int px) {
            Engine::Art::NineSlice slices = Engine::Art::PaintWinLine(px);
            // The line's thickness is the picture's: it stretches along its length only.
            slices.top = slices.bottom = 0;
            return slices;
        });
    });
}

}  // namespace DravikGame::UI::GameArt
