#include "ui/windows/frame/popup_art.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/art/marker_art.h"
#include "ui/kit/game_art.h"

namespace DravikGame::UI::PopupArt {

Engine::SpriteRef SelectionRing(float size) {
    // Painted once per pixel size.
    static std::map<int, Engine::SpriteRef> painted;
    const int pixels = std::max(1, static_cast<int>(std::lround(size * GameArt::PixelsPerUnit())));
    auto found = painted.find(pixels);
    if (found == painted.end())
        found =
            painted
                .emplace(pixels, Engine::Sprite::Create("selection ring", Engine::Art::PaintTurnRing(pixels),
                                                        GameArt::PixelsPerUnit()))
                .first;
    return found->second;
}

}  // namespace DravikGame::UI::PopupArt
