/*
 * Moves a content object up and down behind its viewport. The scroll offset is not stored apart:
 * it is the content's offsetMax.y, 0 at the top and MaxScroll() at the bottom, and ScrollTo is the
 * one place that writes it, clamped. Dragging also records a velocity, which LateUpdate spends as
 * a glide once the drag has ended.
 */
#include "engine/toolkit/widgets/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/time.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace Engine {

float ScrollRect::MaxScroll() const {
    if (!content) return 0.0f;
    return std::max(0.0f, content->transform().GetRect().height - transform().GetRect().height);
}

void ScrollRect::ScrollTo(float offset) {
    if (!content) return;
    RectTransform& t = content->transform();
    const float clamped = std::clamp(offset, 0.0f, MaxScroll());
    const float height = t.SizeDelta().y;
    // Both edges move together, so the height read above stays the same. With content 900 high in
    // a viewport of 600, an offset of 350 is clamped to 300 and the edges become 300 and -600.
    t.offsetMax.y = clamped;
    t.offsetMin.y = clamped - height;
}

float ScrollRect::verticalNormalizedPosition() const {
    const float max = MaxScroll();
    return max > 0.0f && content ? 1.0f - content->transform().offsetMax.y / max : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    ScrollTo((1.0f - value) * MaxScroll());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = 0.0f;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!content) return;
    ScrollTo(content->transform().offsetMax.y + data.delta.y);
    // A frame of zero length would divide by zero, so it leaves the last velocity in place.
    if (Time::unscaledDeltaTime > 0.0f) velocity_ = data.delta.y / Time::unscaledDeltaTime;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // Keep the content inside its range when it shrinks or the viewport grows.
    ScrollTo(content->transform().offsetMax.y);
    if (dragging_ || std::fabs(velocity_) < 1.0f) return;
    const float dt = Time::unscaledDeltaTime;
    // The rate is raised to the frame's length, which makes the slowdown independent of the frame
    // rate: at 0.135, half a second keeps about 0.37 of the speed.
    velocity_ *= std::pow(decelerationRate, dt);
    ScrollTo(content->transform().offsetMax.y + velocity_ * dt);
    gameObject().world().KeepAwake();
}

}  // namespace Engine
