#pragma once

#include "engine/object/game_object.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The pause window (PAUSE): resume (the usual close, whose "closeCb" resumes the game), give the
// game up after a confirmation, or end it as a draw while the board has no free cell left.
class PausePopup : public SimplePopup {
public:
    explicit PausePopup(PopupFrame::OptionalRow drawButton) : drawButton_(std::move(drawButton)) {}

    void Init(const WindowConfig& cfg) override;
    // Give up.
    void OnOKButtonClick() override;
    void OnDrawButtonClick();

private:
    static bool OnlyDraw();

    PopupFrame::OptionalRow drawButton_;
};

}  // namespace DravikGame::UI
