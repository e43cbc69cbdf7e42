/*
 * Ties one colour button to its disc picture, its highlight and a callback. Awake must run before
 * SetSprite or SetSelected, which do nothing while their image is unset.
 */
#include "ui/windows/setup/color_selection_item.h"

#include "engine/object/game_object.h"

namespace DravikGame::UI {

void ColorSelectionItem::Awake() {
    selection = gameObject().GetComponent<Engine::Image>();
    if (pinImage_) pin = pinImage_->GetComponent<Engine::Image>();
    button = gameObject().GetComponent<Engine::Button>();
    SetSelected(false);
    if (button) clicked_ = button->onClick.Subscribe([this] { OnClick(); });
}

void ColorSelectionItem::OnDestroy() {
    // Ends the subscription, whose lambda holds a bare `this`.
    clicked_.Reset();
}

void ColorSelectionItem::SetSprite(Engine::SpriteRef sprite) {
    if (pin) pin->SetSprite(std::move(sprite));
}

void ColorSelectionItem::SetSelected(bool selected) {
    if (selection) selection->SetEnabled(selected);
}

void ColorSelectionItem::OnClick() {
    if (OnClickCb) OnClickCb(Type);
}

}  // namespace DravikGame::UI
