#include "ui/windows/messages/alert_popup.h"

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::UI {

void AlertPopup::SetPhrase(Engine::GameObject* label, const std::string& phrase) {
    if (!label) return;
    if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*label)) mesh->SetPhraseName(phrase);
}

void AlertPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    if (parts_.text) textRt = &parts_.text->transform();
    if (cfg.cData) {
        if (auto yes = cfg.cData->find("yesCb"); yes != cfg.cData->end()) yesButtonCallback = yes->second;
        if (auto no = cfg.cData->find("noCb"); no != cfg.cData->end()) noButtonCallback = no->second;
    } else {
        Engine::Log::Warning("AlertPopup: callback data is empty");
    }
    if (!cfg.wData) return;
    if (auto text = cfg.GetData<std::string>("text", ""); !text.empty()) SetPhrase(parts_.text.get(), text);
    if (cfg.GetData<bool>("withoutTitle", false)) {
        if (parts_.titleText) parts_.titleText->SetActive(false);
        if (textRt) textRt->SetSize({textRt->SizeDelta().x, TEXT_HEIGHT_WITHOUT_TITLE});
    }
    if (auto ok = cfg.GetData<std::string>("okText", ""); !ok.empty()) SetPhrase(parts_.okText.get(), ok);
    if (auto cancel = cfg.GetData<std::string>("cancelText", ""); !cancel.empty())
        SetPhrase(parts_.cancelText.get(), cancel);
}

void AlertPopup::OnOKButtonClick() {
    UIWindowBase::OnOKButtonClick();
    // The window leaves the manager's stack before the answer opens the next window, so that the
    // stack keeps the order of the open windows (the manager pops whatever is on top).
    if (auto* manager = WindowsManager::Instance()) manager->HideWindow(wType);
    if (yesButtonCallback) yesButtonCallback();
}

void AlertPopup::OnCloseButtonClick() {
    SimplePopup::OnCloseButtonClick();
    if (noButtonCallback) noButtonCallback();
}

}  // namespace DravikGame::UI
