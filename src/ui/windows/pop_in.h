#pragma once

#include "engine/object/component.h"
#include "engine/toolkit/widgets/mask.h"

namespace DravikGame::UI {

// Lets a window appear: it fades in and grows from 0.92 to its full size in 0.15 s. It runs on
// unscaled time, so windows also appear while the game's time stands still.
class PopIn : public Engine::Component {
public:
    static constexpr float DURATION = 0.15f;
    static constexpr float START_SCALE = 0.92f;

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply(float progress);

    Engine::Ref<Engine::CanvasGroup> group_;
    float elapsed_ = 0.0f;
};

}  // namespace DravikGame::UI
