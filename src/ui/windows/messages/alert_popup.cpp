#include "ui/windows/messages/alert_popup.h"

#include "engine/base/log.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::UI {

void AlertPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    const AlertData& data = cfg.Get<AlertData>();
    if (!data.yesCb && !data.closeCb) Engine::Log::Warning("AlertPopup: callback data is empty");
    yesButtonCallback = data.yesCb;
    if (!data.text.empty() && text_)
        if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*text_)) mesh->SetPhraseName(data.text);
}

void AlertPopup::OnOKButtonClick() {
    UIWindowBase::OnOKButtonClick();
    // The window leaves the manager's stack before the answer opens the next window, so that the
    // stack keeps the order of the open windows (the manager pops whatever is on top).
    if (auto* manager = WindowsManager::Instance()) manager->HideWindow(wType);
    if (yesButtonCallback) yesButtonCallback();
}

}  // namespace DravikGame::UI
