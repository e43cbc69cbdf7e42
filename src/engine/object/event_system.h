#pragma once

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/focus.h"
#include "engine/object/input.h"

namespace Engine {

class World;

// Routes pointer input to the top-most hit object. The object that handles the press (the nearest
// one on the hit object's way to its root) gets down, up and click; the nearest drag handler gets
// begin, steps and end once the pointer moved farther than the threshold. A press that became a
// drag yields no click. A move without a press goes to the nearest hover handler under it.
class EventSystem {
public:
    explicit EventSystem(World& world) : world_(world) {}

    float dragThreshold = 12.0f;  // reference units

    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    // False when the key is left to Input: no text box or focused control took it.
    bool Key(KeyCode key, bool shift = false);
    void Text(std::string_view utf8);

    // The top-most shown raycast target under a canvas point, or null.
    GameObject* Raycast(Vector2 position) const;

    // The object that receives the keyboard (null for none); the previous one is told.
    void SetSelected(Component* handler);

    FocusNavigator& focus() { return focus_; }
    const FocusNavigator& focus() const { return focus_; }
    // Once a frame: the focus follows windows that opened or closed.
    void UpdateFocus();

private:
    World& world_;
    bool pressed_ = false;
    bool dragging_ = false;
    PointerEventData data_;
    Ref<Component> press_;
    Ref<Component> drag_;
    Ref<Component> selected_;
    FocusNavigator focus_;
};

}  // namespace Engine
