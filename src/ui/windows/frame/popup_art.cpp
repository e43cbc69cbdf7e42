#include "ui/windows/frame/popup_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/art/marker_art.h"
#include "ui/kit/game_art.h"

namespace DravikGame::UI::PopupArt {
namespace {

int Pixels(float units) {
    return std::max(1, static_cast<int>(std::lround(units * GameArt::PixelsPerUnit())));
}

template <class Paint>
Engine::SpriteRef Cached(const std::string& key, int pixels, Paint paint) {
    static std::map<std::string, Engine::SpriteRef> cache;
    const std::string full = key + ":" + std::to_string(pixels);
    auto found = cache.find(full);
    if (found == cache.end())
        found =
            cache.emplace(full, Engine::Sprite::Create(key, paint(pixels), GameArt::PixelsPerUnit())).first;
    return found->second;
}

}  // namespace

Engine::SpriteRef SelectionRing(float size) {
    return Cached("selection ring", Pixels(size), [](int px) { return Engine::Art::PaintTurnRing(px); });
}

}  // namespace DravikGame::UI::PopupArt
