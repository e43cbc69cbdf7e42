/*
 * Fades and scales an object in, from the state set in Awake to full size, on unscaled time so
 * that a stopped game clock does not hold it up.
 */
#include "ui/windows/pop_in.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/object/world.h"
#include "engine/toolkit/motion/easing.h"

namespace DravikGame::UI {

void PopIn::Awake() {
    group_ = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!group_) group_ = &gameObject().AddComponent<Engine::CanvasGroup>();
    Apply(0.0f);
}

void PopIn::LateUpdate() {
    if (elapsed_ >= DURATION) return;
    elapsed_ += Engine::Time::unscaledDeltaTime;
    // The cap makes the last step land exactly on full size, however long the frame was.
    Apply(std::min(1.0f, elapsed_ / DURATION));
    gameObject().world().KeepAwake();
}

void PopIn::Apply(float progress) {
    const float k = Engine::Evaluate(Engine::Ease::OutQuad, progress);
    if (group_) group_->alpha = k;
    const float scale = START_SCALE + (1.0f - START_SCALE) * k;
    transform().scale = {scale, scale};
}

}  // namespace DravikGame::UI
