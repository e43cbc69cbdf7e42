#pragma once

#include "engine/object/component.h"
#include "engine/object/rect_transform.h"
#include "ui/localization/localized_text_mesh.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The confirmation window (ALERT): a question with yes and no. Yes runs "yesCb" and closes without
// "closeCb"; no closes the usual way and then runs "noCb".
class AlertPopup : public SimplePopup {
public:
    static constexpr float TEXT_HEIGHT_WITHOUT_TITLE = 180;

    struct Parts {
        Engine::Ref<Engine::GameObject> titleText;
        Engine::Ref<Engine::GameObject> text;
        Engine::Ref<Engine::GameObject> okText;
        Engine::Ref<Engine::GameObject> cancelText;
    };
    explicit AlertPopup(Parts parts) : parts_(std::move(parts)) {}

    void Init(const WindowConfig& cfg) override;
    void OnOKButtonClick() override;
    void OnCloseButtonClick() override;

private:
    static void SetPhrase(Engine::GameObject* label, const std::string& phrase);

    Parts parts_;
    Engine::RectTransform* textRt = nullptr;
    WindowCallback yesButtonCallback;
    WindowCallback noButtonCallback;
};

}  // namespace DravikGame::UI
