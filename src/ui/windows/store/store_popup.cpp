#include "ui/windows/store/store_popup.h"

#include <string>

#include "engine/base/log.h"
#include "engine/object/awaitables.h"
#include "game/controller/social_bridge_api.h"
#include "game/session/variant.h"
#include "model/data/analytics_manager.h"
#include "ui/windows/frame/game_access.h"

namespace DravikGame::UI {
namespace {

// One of the two counters the store gives, and everything that follows a change of it.
struct Counter {
    std::int32_t GData::*count;
    ISocialBridge::CounterUpdate report;
    void (DravikController::*refresh)(bool);
    LocalizedTextMesh* StorePopup::Parts::*label;
    void (*analytics)(bool);
};

constexpr Counter HINTS{&GData::HintCount, &ISocialBridge::UpdateHintCount,
                        &DravikController::UpdateHintCount, &StorePopup::Parts::hintCountLabelLoc,
                        &AnalyticsManager::ReportFreeHint};
constexpr Counter REVERTS{&GData::RevertCount, &ISocialBridge::UpdateRevertsCount,
                          &DravikController::UpdateRevertCount, &StorePopup::Parts::revertCountLabelLoc,
                          &AnalyticsManager::ReportFreeCancel};

// The counter grew by `val`: it is reported to the server inside a social network, shown beside the
// board, saved, and shown in the window. The window may be gone by then (the back key while the video
// played, or a slow server); its label is then left alone, and nothing else depends on it.
Engine::Task<> UpdateCounter(Counter counter, int val, Engine::Ref<StorePopup> window) {
    GData* data = GameAccess::Data();
    ISocialBridge* server = Variant::InSocialNetwork() ? ISocialBridge::Instance() : nullptr;
    if (server && data) {
        // The signed-in player's counter; the answer is not inspected.
        auto report = (server->*counter.report)(SocialUserID(*data), val);
        co_await report;
    }
    if (DravikController* controller = GameAccess::Controller()) (controller->*counter.refresh)(false);
    data = GameAccess::Data();
    if (!data) co_return;
    data->Save(true, false, false, false);
    if (StorePopup* popup = window.get()) popup->ShowCount(counter.label, data->*counter.count);
}

// A watched video gives one more of the counter, whether or not the window is still open.
std::function<void()> Reward(Counter counter, Engine::Ref<StorePopup> window) {
    return [counter, window] {
        counter.analytics(true);
        if (GData* data = GameAccess::Data()) data->*counter.count += 1;
        UpdateCounter(counter, 1, window);
    };
}

// The free bonus button: a rewarded video when advertising can be shown, otherwise the failure is
// reported.
void Offer(StorePopup& popup, Counter counter) {
    if (!popup.CheckAdsLoaded()) {
        counter.analytics(false);
        return;
    }
    popup.TryShowVideo(Reward(counter, &popup));
}

}  // namespace

void StorePopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    pause_ = GameAccess::PauseGame(PauseReason::Store);
    if (const GData* data = GameAccess::Data()) {
        ShowCount(HINTS.label, data->HintCount);
        ShowCount(REVERTS.label, data->RevertCount);
    }
    checkForAds = StartCoroutine(CheckForAds());
}

void StorePopup::ShowCount(LocalizedTextMesh* Parts::*label, int count) const {
    if (LocalizedTextMesh* mesh = parts_.*label) mesh->SetArg(std::to_string(count), 0);
}

Engine::Routine StorePopup::CheckForAds() {
    while (true) {
        co_await Engine::WaitForSeconds{CHECK_STEP};
        IAdsManager* ads = GameAccess::Ads();
        const bool ready = ads && ads->IsVideoAdReady("rewardedVideo");
        if (VideoButtonsEnabled() != ready) SetVideoButtons(ready);
    }
}

void StorePopup::SetVideoButtons(bool enabled) {
    for (Engine::Button* button : {parts_.freeHintBtn.get(), parts_.freeRevertBtn.get()})
        if (button) button->interactable = enabled;
    if (parts_.descriptionLoc)
        parts_.descriptionLoc->SetPhraseName(enabled ? "store_desc" : "store_no_video");
}

bool StorePopup::CheckAdsLoaded() {
    IAdsManager* ads = GameAccess::Ads();
    if (!Variant::InSocialNetwork() || (ads && ads->AdsScriptsLoaded())) return true;
    GameAccess::ShowWindow(
        InfoData{.text = "free_hint_blocked", .width = BLOCKED_WIDTH, .height = BLOCKED_HEIGHT});
    return false;
}

void StorePopup::TryShowVideo(std::function<void()> onSuccess) {
    IAdsManager* ads = GameAccess::Ads();
    if (!ads || !ads->IsVideoAdReady("rewardedVideo")) {
        Engine::Log::Warning("Store popup: Show video not ready");
        return;
    }
    ads->ShowRewardedVideoDirectly([onSuccess = std::move(onSuccess)] {
        if (onSuccess) onSuccess();
    });
}

void StorePopup::OnFreeHintButtonClick() {
    PlayClick();
    Offer(*this, HINTS);
}

void StorePopup::OnFreeRevertButtonClick() {
    PlayClick();
    Offer(*this, REVERTS);
}

void StorePopup::OnCloseButtonClick() {
    SimplePopup::OnCloseButtonClick();
    pause_.Release();
}

}  // namespace DravikGame::UI
