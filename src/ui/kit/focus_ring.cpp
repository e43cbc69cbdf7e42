/*
 * Derives a corner radius from the control's rectangle, fetches the matching ring picture and
 * draws it enlarged on all sides by the ring's outset.
 */
#include "ui/kit/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/toolkit/widgets/image.h"
#include "ui/kit/game_art.h"

namespace DravikGame::UI {

void FocusRing::Draw(Engine::Renderer& renderer, const Engine::DrawContext& context, const Engine::Rect& rect) {
    const bool round = std::fabs(rect.width - rect.height) < 1.0f;
    // Held to half the shorter side: a 100 x 40 control gets 20, a 200 x 80 one gets 30.
    const float radius = round ? rect.width / 2 : std::min(CONTROL_RADIUS, std::min(rect.width, rect.height) / 2);
    const GameArt::SlicedPanel ring = GameArt::FocusRing(radius);
    const float out = ring.outset;
    Engine::DrawSliced(renderer, context, {rect.x - out, rect.y - out, rect.width + 2 * out, rect.height + 2 * out},
                       *ring.sprite, {1, 1, 1, context.Alpha()});
}

}  // namespace DravikGame::UI
