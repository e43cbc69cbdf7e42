/*
 * Moves the object from one local position to another along an easing curve, after a delay. Play
 * restarts the clock and LateUpdate advances it.
 */
#include "engine/toolkit/motion/position_tween.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace Engine {

void PositionTween::Play() {
    playing_ = true;
    arrived_ = false;
    elapsed_ = 0.0f;
    gameObject().world().KeepAwake();
}

void PositionTween::LateUpdate() {
    if (!playing_) return;
    gameObject().world().KeepAwake();
    elapsed_ += Time::deltaTime;
    if (elapsed_ < delay) return;
    // A duration of zero jumps to the end.
    const float t = duration > 0.0f ? std::clamp((elapsed_ - delay) / duration, 0.0f, 1.0f) : 1.0f;
    const float k = Evaluate(ease, t);
    transform().SetLocalPosition(from + (to - from) * k);
    // FallAndSettle arrives at t = 0.8, before it completes; Linear does both in one update,
    // arrival first.
    if (!arrived_ && t >= Arrival(ease)) {
        arrived_ = true;
        onArrived.Invoke();
    }
    if (t >= 1.0f) {
        playing_ = false;
        onComplete.Invoke();
    }
}

}  // namespace Engine
