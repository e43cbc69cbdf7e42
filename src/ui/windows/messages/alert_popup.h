#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The confirmation window (ALERT): a question with yes and no. Yes runs "yesCb" and closes without
// "closeCb"; no closes the usual way.
class AlertPopup : public SimplePopup {
public:
    // `text` shows the question.
    explicit AlertPopup(Engine::Ref<Engine::GameObject> text) : text_(std::move(text)) {}

    void Init(const WindowConfig& cfg) override;
    void OnOKButtonClick() override;

private:
    Engine::Ref<Engine::GameObject> text_;
    WindowCallback yesButtonCallback;
};

}  // namespace DravikGame::UI
