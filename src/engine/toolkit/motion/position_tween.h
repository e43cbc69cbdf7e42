#pragma once

#include "engine/base/event.h"
#include "engine/object/component.h"
#include "engine/object/math.h"
#include "engine/toolkit/motion/easing.h"

namespace Engine {

// Moves its object's local position from `from` to `to` over `duration` seconds of scaled game
// time, after `delay`, raises onArrived when the eased motion first reaches `to` and onComplete once
// it is over.
class PositionTween : public Component {
public:
    Vector2 from;
    Vector2 to;
    float duration = 0.4f;
    float delay = 0.0f;
    Ease ease = Ease::InQuad;
    Event<> onArrived;
    Event<> onComplete;

    // Starts from the beginning (again); the object jumps to `from` when the delay is over.
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

    void LateUpdate() override;

private:
    bool playing_ = false;
    bool arrived_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace Engine
