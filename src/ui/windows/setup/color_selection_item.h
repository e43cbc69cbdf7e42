#pragma once

#include <functional>

#include "engine/object/component.h"
#include "engine/object/sprite.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/image.h"
#include "records/enums.h"

namespace DravikGame::UI {

// One colour of the colour window: a disc picture on a button, with the object's own picture as
// the highlight of the colour now chosen.
class ColorSelectionItem : public Engine::Component {
public:
    explicit ColorSelectionItem(Engine::Ref<Engine::GameObject> pinImage) : pinImage_(std::move(pinImage)) {}

    DravikModel::PinType Type = DravikModel::PinType::GREY;
    std::function<void(DravikModel::PinType)> OnClickCb;

    // Finds the parts, hides the highlight and listens to the button.
    void Awake() override;
    void OnDestroy() override;

    void SetSprite(Engine::SpriteRef sprite);
    void SetSelected(bool selected);
    bool IsSelected() const { return selection && selection->enabled(); }
    void OnClick();

private:
    Engine::Ref<Engine::GameObject> pinImage_;
    Engine::Ref<Engine::Image> selection;
    Engine::Ref<Engine::Image> pin;
    Engine::Ref<Engine::Button> button;
    Engine::Subscription clicked_;
};

}  // namespace DravikGame::UI
