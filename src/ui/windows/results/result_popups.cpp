/*
 * Gives the four result windows what they add to their common base: the sound, the first line, the
 * confetti and, after a loss, the second attempt. Each DoBaseInitialization runs the base version
 * first and then reads its own data from the config. Closing clears the field and, where there is
 * confetti, stops it. The win, lose and draw windows switch themselves off in Awake and on again
 * once they are filled.
 */
#include "ui/windows/results/result_popups.h"

#include "game/session/variant.h"
#include "game/sounds_manager.h"
#include "model/data/analytics_manager.h"
#include "model/utils/platform.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI {
namespace {

void Play(SoundType type) {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(type, 0);
}

void ClearField() {
    if (DravikController* game = GameAccess::Controller()) game->ClearField();
}

void ShowInfo(const std::string& text, int width, int height) {
    GameAccess::ShowWindow(InfoData{.text = text, .width = width, .height = height});
}

void StartConfetti(const Engine::Ref<WinParticlesScript>& particles) {
    if (particles) particles->StartParticles();
}

}  // namespace

void WinPopup::Awake() {
    BaseWinLosePopup::Awake();
    // Hidden until DoBaseInitialization has filled the lines.
    gameObject().SetActive(false);
    particles = gameObject().GetComponentInChildren<WinParticlesScript>(true);
}

void WinPopup::DoBaseInitialization(const WindowConfig& cfg) {
    BaseWinLosePopup::DoBaseInitialization(cfg);
    difficulty = cfg.Get<WinData>().difficulty;
    SetFirstLine(Translation(difficulty));
    Play(SoundType::WIN);
    // Shown before the confetti starts: StartParticles does nothing until the particle component's
    // own Awake has run.
    gameObject().SetActive(true);
    StartConfetti(particles);
}

void WinPopup::OnCloseButtonClick() {
    ClearField();
    BaseWinLosePopup::OnCloseButtonClick();
    // Ends the repeating routine and destroys the effects it has created.
    if (particles) particles->StopParticles();
}

void LosePopup::Awake() {
    BaseWinLosePopup::Awake();
    gameObject().SetActive(false);
}

void LosePopup::DoBaseInitialization(const WindowConfig& cfg) {
    BaseWinLosePopup::DoBaseInitialization(cfg);
    const LoseData& data = cfg.Get<LoseData>();
    difficulty = data.difficulty;
    SetFirstLine(Translation(difficulty));
    Play(SoundType::LOSE);
    onVideoWatched = data.watchedCb;
    IAdsManager* ads = GameAccess::Ads();
    // The button needs all four conditions, tested in this order, so the ads manager is asked
    // about a video only when the game data and the platform allow an attempt. Hiding the button
    // also takes its row out of the card.
    ShowHideAttemptButton(data.withSecondAttempt && Utils::IsMobile() && ads &&
                          ads->IsVideoAdReady("rewardedVideo"));
    gameObject().SetActive(true);
}

void LosePopup::ShowHideAttemptButton(bool show) {
    attemptBtn_.Show(show);
}

void LosePopup::OnCloseButtonClick() {
    BaseWinLosePopup::OnCloseButtonClick();
    ClearField();
}

void LosePopup::OnAttemptClick() {
    PlayClick();
    IAdsManager* ads = GameAccess::Ads();
    // Outside a social network the video is tried at once, and a missing manager or a refused
    // video leads to "no_ads". Inside one, the ad scripts must have loaded first; otherwise the
    // player gets "free_hint_blocked".
    if (!Variant::InSocialNetwork() || (ads && ads->AdsScriptsLoaded())) {
        // The video can outlast the window, so the callback holds a reference that it tests before
        // use, not a plain pointer.
        auto reward = [window = Engine::Ref<LosePopup>(this)] {
            if (LosePopup* popup = window.get()) popup->OnVideoWatched();
        };
        if (ads && ads->ShowRewardedVideoDirectly(reward)) return;
        ShowInfo("no_ads", 1000, 400);
        return;
    }
    ShowInfo("free_hint_blocked", 1045, 490);
}

void LosePopup::OnVideoWatched() {
    if (GData* data = GameAccess::Data())
        AnalyticsManager::ReportSecondChance(data->CurrGameSettings()->DiffLevel);
    if (!onVideoWatched) return;
    // The second attempt hides this window itself; the hide below then finds nothing to do.
    WindowCallback watched = std::exchange(onVideoWatched, nullptr);
    // The member was emptied before this call, so the callback runs at most once per opening, even
    // if the call leads back here.
    watched();
    GameAccess::HideWindow(WindowType::RES_LOSE_VS_AI);
}

void DrawPopup::Awake() {
    BaseWinLosePopup::Awake();
    gameObject().SetActive(false);
}

void DrawPopup::DoBaseInitialization(const WindowConfig& cfg) {
    BaseWinLosePopup::DoBaseInitialization(cfg);
    if (statisticsButton_) statisticsButton_->SetActive(cfg.Get<DrawData>().withStatsBtn);
    Play(SoundType::DRAW);
    gameObject().SetActive(true);
}

void DrawPopup::OnCloseButtonClick() {
    ClearField();
    BaseWinLosePopup::OnCloseButtonClick();
}

void HumanResultsPopup::Awake() {
    // Unlike the other three, this window is not switched off here, so its DoBaseInitialization
    // does not switch it on.
    BaseWinLosePopup::Awake();
    particles = gameObject().GetComponentInChildren<WinParticlesScript>(true);
}

void HumanResultsPopup::DoBaseInitialization(const WindowConfig& cfg) {
    BaseWinLosePopup::DoBaseInitialization(cfg);
    // The name does not go into the difficulty member; the inherited UpdateTranslation would write
    // over it, which is why this class replaces that method with an empty one.
    SetFirstLine(cfg.Get<HumanResultData>().name);
    Play(SoundType::WIN);
    StartConfetti(particles);
}

void HumanResultsPopup::OnCloseButtonClick() {
    BaseWinLosePopup::OnCloseButtonClick();
    ClearField();
    if (particles) particles->StopParticles();
}

}  // namespace DravikGame::UI
