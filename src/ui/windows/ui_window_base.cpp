#include "ui/windows/ui_window_base.h"

#include "game/sounds_manager.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::UI {

void UIWindowBase::PlayClick() {
    if (auto* sounds = SoundsManager::Instance()) sounds->PlaySound(SoundType::CLICK, 0);
}

void UIWindowBase::OnCloseButtonClick() {
    PlayClick();
    if (auto* manager = WindowsManager::Instance()) manager->HideWindow(wType);
}

void UIWindowBase::OnOKButtonClick() {
    PlayClick();
}

void SimplePopup::Init(const WindowConfig& cfg) {
    wType = cfg.wType;
    onCloseCallback = cfg.CloseCallback();
}

void SimplePopup::OnCloseButtonClick() {
    UIWindowBase::OnCloseButtonClick();
    // The window is out of the manager's tables but still alive until the end of the frame.
    if (onCloseCallback) onCloseCallback();
}

}  // namespace DravikGame::UI
