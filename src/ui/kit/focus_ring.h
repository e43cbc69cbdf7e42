#pragma once

#include "engine/object/drawable.h"

namespace DravikGame::UI {

// The keyboard's focus in the game's look: a ring around the focused control's rounded shape (a
// circle around a round button, the buttons' corners around the others), drawn over the control.
class FocusRing final : public Engine::Drawable {
public:
    // The corner radius of the game's buttons and switches.
    static constexpr float CONTROL_RADIUS = 30;

    void Draw(Engine::Renderer& renderer, const Engine::DrawContext& context, const Engine::Rect& rect) override;
};

}  // namespace DravikGame::UI
