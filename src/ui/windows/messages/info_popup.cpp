/*
 * Gives the information card the caller's size and message when the window is initialised.
 */
#include "ui/windows/messages/info_popup.h"

#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI {

void InfoPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    const InfoData& data = cfg.Get<InfoData>();
    if (parts_.backgroundTransform) {
        parts_.backgroundTransform->transform().SetSize(
            {static_cast<float>(data.width), static_cast<float>(data.height)});
        // The fit comes after the size, so that it works on the caller's box, not the template's.
        PopupFrame::FitToCanvas(*parts_.backgroundTransform);
    }
    if (parts_.infoText)
        if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*parts_.infoText)) mesh->SetPhraseName(data.text);
}

}  // namespace DravikGame::UI
