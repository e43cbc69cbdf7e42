#pragma once

#include "engine/base/event.h"
#include "engine/object/component.h"
#include "engine/object/drawable.h"
#include "engine/object/input.h"

namespace Engine {

// A clickable object; its own image (or a child's) is what the pointer hits. While pressed it
// shrinks a little; when not interactable it is drawn faded and ignores clicks. With the keyboard's
// focus, Return and Space click it.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IFocusable,
               public Fader {
public:
    Event<> onClick;
    bool interactable = true;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    bool CanFocus() const override { return interactable; }
    void OnSubmit() override;
    float Alpha() const override { return interactable ? 1.0f : 0.45f; }

    static constexpr float PRESSED_SCALE = 0.95f;

private:
    bool pressed_ = false;
};

}  // namespace Engine
