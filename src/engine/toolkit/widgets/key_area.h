#pragma once

#include <functional>
#include <vector>

#include "engine/object/component.h"
#include "engine/base/event.h"
#include "engine/object/input.h"

namespace Engine {

// A view that reads some keys itself (a board: its arrows move a pointer, Return drops): the
// keyboard's focus can rest on it, and while it does those keys reach Input instead of moving the
// focus. It shows its focus its own way, without the ring.
class KeyArea : public Component, public IFocusable {
public:
    std::vector<KeyCode> keys;
    // Whether the view takes keys now (a board while a game runs); always when unset.
    std::function<bool()> active;
    Event<bool> onFocusChanged;

    bool CanFocus() const override { return !active || active(); }
    void OnSubmit() override {}
    bool TakesKey(KeyCode key) const override;
    void OnFocusChanged(bool focused) override { onFocusChanged.Invoke(focused); }
    bool ShowsFocusRing() const override { return false; }
};

}  // namespace Engine
