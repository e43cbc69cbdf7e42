#pragma once

#include "engine/object/game_object.h"
#include "game/session/pause.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The pause window (PAUSE): the game stands still while it is open. Resume (the usual close), give
// the game up after a confirmation, or end it as a draw while the board has no free cell left.
class PausePopup : public SimplePopup {
public:
    explicit PausePopup(PopupFrame::OptionalRow drawButton) : drawButton_(std::move(drawButton)) {}

    void Init(const WindowConfig& cfg) override;
    // Resume.
    void OnCloseButtonClick() override;
    // Give up.
    void OnOKButtonClick() override;
    void OnDrawButtonClick();

private:
    static bool OnlyDraw();

    PopupFrame::OptionalRow drawButton_;
    PauseHold pause_;
};

}  // namespace DravikGame::UI
