#pragma once

#include "engine/object/component.h"
#include "engine/object/drawable.h"
#include "engine/object/input.h"

namespace Engine {

// A vertical scroll view: the object is the clipped viewport, `content` (a child anchored at the
// top, usually with a layout group) moves up and down under drags and keeps gliding a little
// after a fling. Content shorter than the viewport does not move.
class ScrollRect : public Component,
                   public Clipper,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<GameObject> content;
    float decelerationRate = 0.135f;  // velocity kept after one second

    // 1 at the top, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;

private:
    float MaxScroll() const;
    void ScrollTo(float offset);

    bool dragging_ = false;
    float velocity_ = 0.0f;
};

}  // namespace Engine
