#include "ui/windows/messages/pause_popup.h"

#include "ui/windows/frame/game_access.h"

namespace DravikGame::UI {

bool PausePopup::OnlyDraw() {
    DravikController* game = GameAccess::Controller();
    return game && game->Session().OnlyDraw();
}

void PausePopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    pause_ = GameAccess::PauseGame(PauseReason::PauseMenu);
    drawButton_.Show(OnlyDraw());
}

void PausePopup::OnCloseButtonClick() {
    SimplePopup::OnCloseButtonClick();
    pause_.Release();
}

void PausePopup::OnOKButtonClick() {
    UIWindowBase::OnOKButtonClick();
    // With no free cell left, the draw is the way out.
    if (OnlyDraw()) return;
    const WindowType pause = wType;
    GameAccess::ShowWindow(AlertData{.text = "game_will_be_lost", .yesCb = [pause] {
                                         // The pause leaves before the result opens, so that the
                                         // manager's stack ends with the result window on top.
                                         GameAccess::HideWindow(pause);
                                         if (DravikController* game = GameAccess::Controller())
                                             game->GiveUp();
                                     }});
}

void PausePopup::OnDrawButtonClick() {
    PlayClick();
    GameAccess::HideWindow(wType);
    if (DravikController* game = GameAccess::Controller()) game->GameDrawEnd();
}

}  // namespace DravikGame::UI
