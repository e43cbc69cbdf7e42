#pragma once

#include "engine/object/component.h"
#include "game/windows/window_config.h"

namespace DravikGame::UI {

// The base of every window: the back-key flag, the click sound and the default close.
class UIWindowBase : public Engine::Component {
public:
    bool isBackBtnClosable = true;
    WindowCallback onCloseCallback;
    WindowType wType = WindowType::NONE;

    bool IsBackBtnClosable() const { return isBackBtnClosable; }

    // Click sound, then the manager hides this window's type.
    virtual void OnCloseButtonClick();
    // Click sound only; windows with an OK action replace it and call it first.
    virtual void OnOKButtonClick();

protected:
    static void PlayClick();
};

// What the manager hands the configuration to, right after a window was created.
class IBasePopup {
public:
    virtual ~IBasePopup() = default;
    virtual void Init(const WindowConfig& cfg) = 0;
};

// The base of nearly every window: reads the common "closeCb" and runs it after closing.
class SimplePopup : public UIWindowBase, public IBasePopup {
public:
    void OnCloseButtonClick() override;
    void Init(const WindowConfig& cfg) override;
};

}  // namespace DravikGame::UI
