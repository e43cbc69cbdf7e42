#pragma once

#include "engine/base/event.h"
#include "engine/object/component.h"
#include "engine/object/input.h"

namespace Engine {

class ToggleGroup;

// An on/off switch. `graphic` (a child object) is shown while it is on. In a group, switching one
// toggle on switches the others off, and a click on the toggle that is on changes nothing. With the
// keyboard's focus, Return and Space click it.
class Toggle : public Component, public IPointerClickHandler, public IFocusable {
public:
    Event<bool> onValueChanged;
    bool interactable = true;
    Ref<GameObject> graphic;

    bool isOn() const { return isOn_; }
    // Changes the state; listeners hear of it unless `notify` is false.
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    void OnPointerClick(const PointerEventData& data) override;
    bool CanFocus() const override { return interactable; }
    void OnSubmit() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Switches every other member off (they hear of it).
    void NotifyToggleOn(Toggle& toggle);
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
