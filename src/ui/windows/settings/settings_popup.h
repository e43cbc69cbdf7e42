#pragma once

#include <string>

#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/toggle.h"
#include "game/session/pause.h"
#include "records/enums.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The settings window (SETTINGS): sound, keeping the screen awake, the language, the two disc
// colours, and the doors to the saved games, the statistics, the rules, the store page and the
// about window. The game stands still while it is open. Its changes go into the player data at
// once; closing it saves them, resumes the game and loads the cross-promotion list again for the
// language that may have changed.
class SettingsPopup : public SimplePopup {
public:
    struct Parts {
        Engine::Ref<Engine::Toggle> soundsButton, neverSleepButton;
        Engine::Ref<Engine::Image> pinFirst, pinSecond;
    };
    explicit SettingsPopup(Parts parts) : parts_(std::move(parts)) {}

    void Init(const WindowConfig& cfg) override;
    void OnCloseButtonClick() override;
    // "sounds" or "neverSleep": the toggle of that name changed.
    void OnSettingsButtonClick(const std::string& button);
    void OnLanguageButtonClick();
    void PlayerColorSelClick(bool isFirst);
    void UpdateColorSelSprites();
    void OnShowHistoryClick();
    void OnStatisticsButtonClick();
    void OnHowToPlayButtonClick();
    void OnRateUsButtonClick();
    void OnAboutUsButtonClick();

    DravikModel::PinType pinFirstType = DravikModel::PinType::RED;
    DravikModel::PinType pinSecondType = DravikModel::PinType::YELLOW;

private:
    // The settings give way to another window, which reopens them when it closes: the game's pause
    // lasts until then, and the reopened settings hold their own.
    WindowCallback ReopenSettingsWhenClosed();

    Parts parts_;
    PauseHold pause_;
};

}  // namespace DravikGame::UI
