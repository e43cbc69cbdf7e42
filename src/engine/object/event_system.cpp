/*
 * Turns pointer and keyboard input into calls on the components of the object tree. A press looks
 * up its press and drag handlers once, and the moves and the release that follow go to these
 * stored handlers, wherever the pointer is by then. Keys and text go to the selected component
 * first if it handles the keyboard; the other keys go to the focus navigator. Handlers are stored
 * as components and cast to the wanted interface at each call.
 */
#include "engine/object/event_system.h"

#include "engine/object/drawable.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace Engine {
namespace {

template <class Handler>
Component* FindHandler(GameObject* object) {
    for (; object != nullptr; object = object->parent())
        for (const auto& c : object->components())
            if (c->enabled() && dynamic_cast<Handler*>(c.get())) return c.get();
    return nullptr;
}

// One component gets both down and click, so the nearest one with either wins: a button that only
// handles clicks keeps the press from a panel around it that handles downs.
Component* FindPressHandler(GameObject* object) {
    for (; object != nullptr; object = object->parent())
        for (const auto& c : object->components())
            if (c->enabled() &&
                (dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<IPointerClickHandler*>(c.get())))
                return c.get();
    return nullptr;
}

bool Hits(GameObject& object, Vector2 position) {
    return object.transform().GetRect().Contains(object.transform().WorldToLocal(position));
}

// Visits parents before children and earlier siblings before later ones, and each hit overwrites
// `top`, so the last one found is the top-most.
void RaycastInto(GameObject& object, Vector2 position, GameObject*& top) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    bool inside = false, clips = false;
    bool computed = false;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* fader = dynamic_cast<Fader*>(c.get()); fader && fader->BlocksInput()) return;
        auto* target = dynamic_cast<RaycastTarget*>(c.get());
        const bool isClipper = dynamic_cast<Clipper*>(c.get()) != nullptr;
        if ((target && target->IsRaycastTarget()) || isClipper) {
            if (!computed) inside = Hits(object, position), computed = true;
            if (target && target->IsRaycastTarget() && inside) top = &object;
            clips = clips || isClipper;
        }
    }
    // Children may reach beyond their parent and still be hit there, unless the parent clips them.
    if (clips && !inside) return;
    for (const auto& child : object.children())
        RaycastInto(*child, position, top);
}

}  // namespace

GameObject* EventSystem::Raycast(Vector2 position) const {
    GameObject* top = nullptr;
    for (const auto& root : world_.roots())
        RaycastInto(*root, position, top);
    return top;
}

void EventSystem::PointerDown(Vector2 position) {
    GameObject* hit = Raycast(position);
    pressed_ = true;
    dragging_ = false;
    data_ = {position, position, {}};
    press_ = FindPressHandler(hit);
    drag_ = FindHandler<IDragHandler>(hit);
    // A press on the selected text box itself keeps it selected. This runs before OnPointerDown,
    // so a handler that selects itself there is not deselected again.
    if (selected_ && selected_.get() != FindHandler<IKeyboardHandler>(hit)) SetSelected(nullptr);
    focus_.Press(hit);
    if (auto* down = dynamic_cast<IPointerDownHandler*>(press_.get())) down->OnPointerDown(data_);
}

void EventSystem::PointerMove(Vector2 position) {
    if (!pressed_) {
        if (auto* hover =
                dynamic_cast<IPointerHoverHandler*>(FindHandler<IPointerHoverHandler>(Raycast(position))))
            hover->OnPointerHover({position, position, {}});
        return;
    }
    data_.delta = position - data_.position;
    data_.position = position;
    // Measured from the press, so slow moves add up: with a threshold of 12, moves to 5, 10 and 13
    // start the drag at 13. That same move also sends the first OnDrag, whose delta is only the
    // last 3.
    if (!dragging_ && drag_ && (position - data_.pressPosition).Length() >= dragThreshold) {
        dragging_ = true;
        if (auto* begin = dynamic_cast<IBeginDragHandler*>(drag_.get())) {
            PointerEventData start = data_;
            start.position = data_.pressPosition;
            begin->OnBeginDrag(start);
        }
    }
    if (dragging_)
        if (auto* step = dynamic_cast<IDragHandler*>(drag_.get())) step->OnDrag(data_);
}

void EventSystem::PointerUp(Vector2 position) {
    if (!pressed_) return;
    // The last stretch has to go through PointerMove while pressed_ is still set: it may start a
    // drag, and then the release is no click.
    if (position != data_.position) PointerMove(position);
    pressed_ = false;
    data_.position = position;
    if (auto* up = dynamic_cast<IPointerUpHandler*>(press_.get())) up->OnPointerUp(data_);
    if (dragging_) {
        if (auto* end = dynamic_cast<IEndDragHandler*>(drag_.get())) end->OnEndDrag(data_);
    } else if (press_ && FindPressHandler(Raycast(position)) == press_.get()) {
        // Reached only if the release lies over the same handler as the press; leaving it and
        // coming back in between does no harm.
        if (auto* click = dynamic_cast<IPointerClickHandler*>(press_.get())) click->OnPointerClick(data_);
    }
    dragging_ = false;
    press_ = nullptr;
    drag_ = nullptr;
}

bool EventSystem::Key(KeyCode key, bool shift) {
    // A text box takes the keys that edit text; Tab and Up and Down leave it, Escape stays the back key.
    const bool leavesText =
        key == KeyCode::Tab || key == KeyCode::Up || key == KeyCode::Down || key == KeyCode::Escape;
    if (auto* keyboard = dynamic_cast<IKeyboardHandler*>(selected_.get()); keyboard && !leavesText) {
        focus_.Reveal();
        keyboard->OnKey(key);
        return true;
    }
    return focus_.Key(world_.roots(), key, shift);
}

void EventSystem::UpdateFocus() {
    focus_.Update(world_.roots());
}

void EventSystem::Text(std::string_view utf8) {
    auto* keyboard = dynamic_cast<IKeyboardHandler*>(selected_.get());
    if (!keyboard) return;
    // Typing is using the keyboard: the next Tab moves on at once.
    focus_.Reveal();
    keyboard->OnTextInput(utf8);
}

void EventSystem::SetSelected(Component* handler) {
    if (selected_.get() == handler) return;
    auto* previous = dynamic_cast<IKeyboardHandler*>(selected_.get());
    // Changed before the callback, so an OnDeselect that calls SetSelected(nullptr) when nothing
    // is selected returns at once instead of calling itself again.
    selected_ = handler;
    if (previous) previous->OnDeselect();
}

}  // namespace Engine
