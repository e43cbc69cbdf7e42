#include "ui/windows/messages/info_popup.h"

#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI {

void InfoPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    Engine::Vector2 size{NO_DATA_WIDTH, NO_DATA_HEIGHT};
    std::string text = DEFAULT_TEXT;
    if (cfg.wData) {
        size = {static_cast<float>(cfg.GetData<int>("width", static_cast<int>(DEFAULT_WIDTH))),
                static_cast<float>(cfg.GetData<int>("height", static_cast<int>(DEFAULT_HEIGHT)))};
        text = cfg.GetData<std::string>("text", DEFAULT_TEXT);
        if (!cfg.GetData<bool>("okEnabled", true)) {
            if (parts_.okBtn) parts_.okBtn->SetActive(false);
            if (parts_.infoText) {
                parts_.infoText->transform().offsetMin = TEXT_INSET;
                parts_.infoText->transform().offsetMax = Engine::Vector2{} - TEXT_INSET;
            }
        }
    }
    if (parts_.backgroundTransform) {
        parts_.backgroundTransform->transform().SetSize(size);
        PopupFrame::FitToCanvas(*parts_.backgroundTransform);
    }
    if (parts_.infoText)
        if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*parts_.infoText)) mesh->SetPhraseName(text);
}

}  // namespace DravikGame::UI
