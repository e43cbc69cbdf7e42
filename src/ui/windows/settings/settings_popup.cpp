/*
 * Runs the open settings window: Init pauses the game and shows the stored choices, the click
 * handlers write changes straight into the shared GData, and closing saves them and ends the
 * pause. The pause lives in pause_, which is either released in OnCloseButtonClick or moved into
 * the callback of a window that takes the place of the settings. The colour window opens without
 * hiding the settings and has the two discs redrawn when it closes. Handlers look up the data and
 * the controller afresh and test them for null, so a click without them skips the part that needs
 * them.
 */
#include "ui/windows/settings/settings_popup.h"

#include "engine/base/device.h"
#include "engine/toolkit/localization/localization.h"
#include "game/sounds_manager.h"
#include "model/data/analytics_manager.h"
#include "model/utils/platform.h"
#include "model/utils/text_format.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/messages/rate_game.h"

namespace DravikGame::UI {

namespace {

// The language after `current` in the cycle; empty for a name outside it.
std::string NextLanguage(const std::string& current) {
    if (current == "English") return "Russian";
    if (current == "Russian") return "Ukrainian";
    if (current == "Ukrainian") return "English";
    return {};
}

// Reopens the settings without data or callbacks, when a window that replaced them closes.
void ReopenSettings() {
    GameAccess::ShowWindow(SettingsData{});
}

}  // namespace

void SettingsPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    pause_ = GameAccess::PauseGame(PauseReason::Settings);
    if (const GData* data = GameAccess::Data()) {
        // Quietly: showing the stored state is not a change.
        if (parts_.soundsButton) parts_.soundsButton->SetIsOn(data->SoundOn, false);
        // A notified toggle would reach OnSettingsButtonClick, which flips the stored setting
        // instead of reading the toggle, so merely opening the window could undo the player's
        // choice.
        if (parts_.neverSleepButton && Utils::IsMobile())
            parts_.neverSleepButton->SetIsOn(data->NeverSleep() == Engine::SleepTimeout::NeverSleep, false);
    }
    UpdateColorSelSprites();
}

void SettingsPopup::UpdateColorSelSprites() {
    const GData* data = GameAccess::Data();
    if (!data) return;
    // The types are recorded even when the controller or its pins are missing; the images then
    // keep the sprites they had.
    pinFirstType = data->PlayerOnePin;
    pinSecondType = data->PlayerTwoPin;
    const DravikController* game = GameAccess::Controller();
    for (auto [image, type] :
         {std::pair{parts_.pinFirst.get(), pinFirstType}, {parts_.pinSecond.get(), pinSecondType}})
        if (image && game && game->Pins()) image->SetSprite(game->Pins()->GetPinByType(type));
}

void SettingsPopup::OnSettingsButtonClick(const std::string& button) {
    GData* data = GameAccess::Data();
    SoundsManager* sounds = SoundsManager::Instance();
    if (data && button == "sounds" && parts_.soundsButton) {
        // The toggle has already changed when this runs, so its state is copied, not inverted.
        data->SoundOn = parts_.soundsButton->isOn();
        if (!data->SoundOn) {
            if (sounds) {
                sounds->StopBackgroundSound();
                sounds->StopSoundOneShot();
            }
        } else if (const DravikController* game = GameAccess::Controller();
                   game && game->Session().IsRunning() && sounds) {
            // Music starts again only while a session is running; otherwise switching the sound on
            // just stores the choice.
            sounds->PlayBackgroundSound();
        }
    } else if (data && button == "neverSleep") {
        // Works from the stored value, not from the toggle: NeverSleep becomes SystemSetting and
        // any other value becomes NeverSleep. The two agree because Init sets the toggle from the
        // same value.
        data->SetNeverSleep(data->NeverSleep() == Engine::SleepTimeout::NeverSleep
                                ? Engine::SleepTimeout::SystemSetting
                                : Engine::SleepTimeout::NeverSleep);
    }
    // Silent when the sound has just been switched off.
    PlayClick();
}

void SettingsPopup::OnLanguageButtonClick() {
    PlayClick();
    Engine::Localization& localization = Engine::Localization::Current();
    // A language outside the cycle gives an empty string, and then both the localization and
    // langID stay as they are.
    const std::string next = NextLanguage(localization.CurrentLanguage());
    if (next.empty()) return;
    // Every label bound to a phrase follows at once, in every open window.
    localization.SetCurrentLanguage(next);
    if (GData* data = GameAccess::Data()) data->langID = Utils::GetLanguageByName(next);
}

void SettingsPopup::PlayerColorSelClick(bool isFirst) {
    PlayClick();
    // The callback tests its Ref because the settings may be gone by the time the colour window
    // closes.
    GameAccess::ShowWindow(
        ColorSelData{.isPlayerOne = isFirst, .closeCb = [window = Engine::Ref<SettingsPopup>(this)] {
                         if (SettingsPopup* settings = window.get()) settings->UpdateColorSelSprites();
                     }});
}

void SettingsPopup::OnShowHistoryClick() {
    AnalyticsManager::ReportShowHistory();
    PlayClick();
    GameAccess::ShowWindow(HistoryListData{});
}

void SettingsPopup::OnStatisticsButtonClick() {
    PlayClick();
    GameAccess::HideWindow(wType);
    AnalyticsManager::ReportShowStats(true);
    GameAccess::ShowWindow(StatsData{.withReset = Utils::IsMobile(), .closeCb = ReopenSettingsWhenClosed()});
}

void SettingsPopup::OnHowToPlayButtonClick() {
    PlayClick();
    GameAccess::ShowWindow(TutorialData{});
}

void SettingsPopup::OnAboutUsButtonClick() {
    PlayClick();
    // The settings leave first: the window manager closes the top of its stack, and the about
    // window must be that top for the back key to reach it.
    GameAccess::HideWindow(wType);
    GameAccess::ShowWindow(AboutUsData{.closeCb = ReopenSettingsWhenClosed()});
}

WindowCallback SettingsPopup::ReopenSettingsWhenClosed() {
    // The shared pointer lets the callback be copied while the hold itself is moved, not
    // duplicated. The pause is still held while ReopenSettings runs and goes with the last copy of
    // the callback.
    auto pause = std::make_shared<PauseHold>(std::move(pause_));
    return [pause] { ReopenSettings(); };
}

void SettingsPopup::OnRateUsButtonClick() {
    // Closing first means the changes are saved and the pause is released before the store page
    // opens.
    OnCloseButtonClick();
    Engine::Device::Current().OpenURL(RateGame::StorePageUrl());
}

void SettingsPopup::OnCloseButtonClick() {
    SimplePopup::OnCloseButtonClick();
    DravikController* game = GameAccess::Controller();
    if (game && game->Screen().initPromoLoader) game->Screen().initPromoLoader();
    pause_.Release();
    if (GData* data = GameAccess::Data()) data->Save(true, false, true, false, false);
}

}  // namespace DravikGame::UI
