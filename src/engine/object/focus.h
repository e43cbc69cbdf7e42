#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/input.h"
#include "engine/object/math.h"

namespace Engine {

// The controls the keyboard moves between: the focusable ones below this object, but for those
// below a focus scope further down. The top-most shown scope (the window on top) has the keyboard.
// A scope remembers which of its controls had the focus, so that closing a window over it gives that
// control the focus again.
class FocusScope : public Component {
public:
    // The controls that take the focus when the scope first gets the keyboard, the first that can;
    // without one, the first control in reading order.
    std::vector<Ref<Component>> primary;
    // Keys the scope's own code reads (a tutorial's arrows turn its pages): they do not move the focus.
    std::vector<KeyCode> ownKeys;

private:
    friend class FocusNavigator;
    Ref<Component> remembered_;
};

// Where the keyboard's focus is and how keys move it; the event system's part that knows the scopes.
class FocusNavigator {
public:
    // Keeps the focus on a control that can have it in the top-most scope: after a window opened or
    // closed, or its control was hidden, the scope's remembered control, its primary or its first.
    void Update(const std::vector<std::shared_ptr<GameObject>>& roots);
    // Sends a key through the focus: false when it is left to Input (the game, the back key).
    bool Key(const std::vector<std::shared_ptr<GameObject>>& roots, KeyCode key, bool shift);
    // A press of the pointer: the ring hides; a text box under the pointer takes the focus, other
    // controls leave it where the keyboard put it.
    void Press(GameObject* hit);
    void SetFocused(Component* control);
    // A key went elsewhere (to a text box): the ring shows all the same.
    void Reveal() { shown_ = true; }

    Component* Focused() const { return focused_.get(); }
    // The object to draw the ring around: the focused control's, while the ring shows.
    const GameObject* RingTarget() const;
    bool Shown() const { return shown_; }

    // The scope's controls in reading order: rows from the top (a control whose centre is below the
    // bottom of the row's first starts the next row), each from the left.
    static std::vector<Component*> Controls(FocusScope& scope);
    // The control nearest to `from` in the direction `direction` (an arrow), or null.
    static Component* Toward(const std::vector<Component*>& controls, const Component& from, Vector2 direction);

private:
    Ref<Component> focused_;
    bool shown_ = false;
};

}  // namespace Engine
