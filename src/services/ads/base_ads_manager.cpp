/*
 * Creates the ads manager that fits the platform and decides when the rate window, a
 * cross-promotion or an advertisement appears. Init adds one component and registers a locator
 * through which the game reaches it. TryToShowAd makes the decision here and leaves the showing to
 * the virtual ShowAd of the chosen manager. Managers that can show something keep the completion
 * callback in showAdsCallback, and their reports come back through RunPendingCallback.
 */
#include "services/ads/base_ads_manager.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/object/timers.h"
#include "engine/object/world.h"
#include "engine/platform/settings/settings.h"
#include "engine/standins/ads/ad_network.h"
#include "game/controller/dravik_controller.h"
#include "game/windows/windows_manager_api.h"
#include "model/utils/platform.h"
#include "records/record_text.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/ads/web_ads_manager.h"
#include "services/promo/cross_promo_loader.h"

namespace DravikGame {

using Engine::Log;

BaseAdsManager* BaseAdsManager::Instance() {
    if (isShuttingDown) {
        Log::Warning("Base ads manager is shutting down");
        return nullptr;
    }
    if (!instance) Init();
    return instance;
}

void BaseAdsManager::Init() {
    if (instance) return;
    Engine::GameObject& object = Engine::World::Current().CreateObject(OBJECT_NAME);
    if (Utils::IsMobile()) {
        // The key is filled in here because MobileAdsManager reads it later, when it initialises
        // the SDK from its Update.
        appKey = Engine::AdsAppKey(Engine::Settings::Current());
        instance = &object.AddComponent<MobileAdsManager>();
    } else if (GData::isVK) {
        instance = &object.AddComponent<VKAdsManager>();
    } else if (GData::isOK) {
        instance = &object.AddComponent<OKAdsManager>();
    } else {
        instance = &object.AddComponent<BaseAdsManager>();
    }
    // The locator calls Instance on each lookup instead of keeping a pointer, so a lookup during
    // shutdown yields null rather than a dead manager.
    IAdsManager::SetLocator([]() -> IAdsManager* { return Instance(); });
}

void BaseAdsManager::ResetStatics() {
    SingletonBase::ResetStatics();
    IAdsManager::SetLocator({});
}

void BaseAdsManager::RunPendingCallback() {
    std::function<void()> callback = std::exchange(showAdsCallback, nullptr);
    if (callback) callback();
}

// Each path either runs the callback at once or hands it to the rate window as its close action,
// so a caller can put its next step in the callback whether or not the window opens.
void BaseAdsManager::CheckRatePopup(std::function<void()> callback) {
    DravikController* controller = DravikController::Instance();
    if (!controller) {
        if (callback) callback();
        return;
    }
    GData& data = controller->Data();
    const auto& settings = data.RemoteSettings();
    if (!settings->RateAppEnabled) {
        if (callback) callback();
        return;
    }
    Log::Warning("Game open: " + std::to_string(data.RunCount) +
                 ", remind rating: " + std::to_string(settings->RemindRating) +
                 ", is app rated: " + DravikModel::FormatBool(data.IsAppRated));
    // A reminder interval of 0 never makes the window due; the remainder is C++'s truncated one.
    const bool due = data.RunCount != 0 && settings->RemindRating != 0 &&
                     data.RunCount % settings->RemindRating == 0 && !data.IsAppRated;
    // With a reminder interval of 3, the window is due at run 6 (remainder 0) but not at run 7
    // (remainder 1), and run 0 is excluded separately because its remainder would be 0 too.
    if (!due) {
        if (callback) callback();
        return;
    }
    UI::Windows::Show(UI::RateData{.closeCb = std::move(callback)});
}

void BaseAdsManager::TryToShowAd(bool appPromo) {
    DravikController* controller = DravikController::Instance();
    if (!controller) return;
    const std::shared_ptr<AppPromoInfo> promo = CrossPromoLoader::GetRandomPromo();
    const int played = controller->Data().GamePlayed;
    const int runPerPromo = controller->Data().RemoteSettings()->RunPerPromo;
    // The remainder is C++'s truncated one; every game is a multiple of 0 only when there was none.
    const bool promoDue = runPerPromo == 0 ? played == 0 : played % runPerPromo == 0;
    // A due promotion takes the place of the advertisement, hence the return. With runPerPromo 3
    // it is due after 0, 3 or 6 games. If the caller wants no promotion or none is available, the
    // advertisement gets its turn even on such a count.
    if (appPromo && promo && promoDue) {
        // The lambda holds its own shared pointer, which keeps the promotion's data alive through
        // the delay.
        StartCoroutine(Engine::CallAfter(gameObject().world(), PROMO_DELAY,
                                         [promo] { UI::Windows::Show(UI::AppPromoData{.data = promo}); }));
        return;
    }
    if (!controller->CanShowAds()) return;
    const std::string type =
        controller->Data().RemoteSettings()->AdsType == "rewarded" ? REWARDED_VIDEO : VIDEO;
    // The game stands still from a shown advertisement until the pending callback runs, whichever
    // advertisement asked for it last.
    const bool shown = ShowAd(type, [manager = Engine::Ref<BaseAdsManager>(this)] {
        if (manager) manager->advertPause.Release();
        if (DravikController* game = DravikController::Instance()) game->ResetAdsTimer();
    });
    // The pause is taken only after ShowAd has accepted, so a refused advertisement leaves the
    // game running.
    if (shown) advertPause = controller->PauseGame(PauseReason::Advert);
}

}  // namespace DravikGame
