/*
 * Keeps a toggle's state, its graphic and its group in step. Clicks and submits pass through
 * OnSubmit, and the group through NotifyToggleOn, but the state itself changes only in SetIsOn.
 */
#include "engine/toolkit/widgets/toggle.h"

#include "engine/object/game_object.h"

namespace Engine {

void Toggle::SetIsOn(bool on, bool notify) {
    // Set even when the state stays the same, so the graphic is brought back in line with it.
    if (graphic) graphic->SetActive(on);
    if (isOn_ == on) return;
    isOn_ = on;
    // The others switch off, and their listeners run, before this toggle's own listeners hear of
    // the change.
    if (on && group_) group_->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) group_->Unregister(*this);
    group_ = group;
    if (group) group->Register(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // Only a click or submit is held to this rule; SetIsOn(false) from code can leave the group
    // with none on.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Start() {
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(*this);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Iterates over a copy, since listeners run inside the loop and may add or remove members.
    for (const auto& other : std::vector(toggles_))
        if (other && other.get() != &toggle) other->SetIsOn(false);
}

void ToggleGroup::Register(Toggle& toggle) {
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose toggle is gone are swept out on the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

}  // namespace Engine
