#pragma once

#include <string>

#include "engine/object/game_object.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The rate window (RATE): rate the app in the store, later or never. Rating or never stops the
// rate prompts for good. It stays drawn over any window opened after it.
class RateGame : public SimplePopup {
public:
    explicit RateGame(PopupFrame::OptionalRow neverBtn) : neverBtn_(std::move(neverBtn)) {}

    // The store's page of this application.
    static std::string StorePageUrl();

    void Init(const WindowConfig& cfg) override;
    void Update() override;
    void RateMarket();
    void RateLater();
    void RateNever();
    void CloseWindow(bool isRated);

private:
    PopupFrame::OptionalRow neverBtn_;
};

}  // namespace DravikGame::UI
