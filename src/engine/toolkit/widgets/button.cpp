#include "engine/toolkit/widgets/button.h"

#include "engine/object/game_object.h"

namespace Engine {

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    pressed_ = true;
    transform().scale = {PRESSED_SCALE, PRESSED_SCALE};
}

void Button::OnPointerUp(const PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    transform().scale = {1, 1};
}

void Button::OnPointerClick(const PointerEventData&) {
    OnSubmit();
}

void Button::OnSubmit() {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace Engine
