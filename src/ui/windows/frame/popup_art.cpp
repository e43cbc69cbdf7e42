#include "ui/windows/frame/popup_art.h"

#include "ui/kit/game_art.h"

namespace DravikGame::UI::PopupArt {

Engine::SpriteRef SelectionRing(float size) {
    // The same ring that marks the side to move on the game screen.
    return GameArt::TurnRing(size);
}

}  // namespace DravikGame::UI::PopupArt
