/*
 * Drives the phone's advertising SDK. Start asks for permissions, and the first Update that finds
 * a game controller initialises the SDK with the listener attached. A request stores its
 * completion callback, checks that the advertisement is loaded and shows it; the SDK then reports
 * to SdkListener, which runs the stored callback. Banners take another path: a coroutine waits
 * until one is loaded, shows it and tells the game to make room.
 */
#include "services/ads/mobile_ads_manager.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/object/awaitables.h"
#include "game/controller/dravik_controller.h"
#include "model/utils/platform.h"

namespace DravikGame {

using Engine::Log;
namespace AdKind = Engine::AdKind;

// Receives the SDK's callbacks for the manager. Only the callbacks that end an advertisement's
// showing run the pending callback; a rewarded video closed counts only when it was watched.
class MobileAdsManager::SdkListener final : public Engine::InterstitialCallbacks,
                                            public Engine::RewardedVideoCallbacks,
                                            public Engine::PermissionCallbacks {
public:
    explicit SdkListener(MobileAdsManager& manager) : manager_(manager) {}

    // Several of these reports can arrive for one advertisement. The first takes the callback,
    // because RunPendingCallback empties it, and the later ones find nothing to run unless a new
    // request has stored another.
    void OnInterstitialShown() override { manager_.RunPendingCallback(); }
    void OnInterstitialClosed() override { manager_.RunPendingCallback(); }
    void OnRewardedVideoFinished(double, const std::string&) override { manager_.RunPendingCallback(); }
    void OnRewardedVideoClicked() override { manager_.RunPendingCallback(); }
    void OnRewardedVideoClosed(bool finished) override {
        if (finished) manager_.RunPendingCallback();
    }

    void WriteExternalStorageResponse(int result) override {
        LogPermission("WRITE_EXTERNAL_STORAGE", result);
    }
    void AccessCoarseLocationResponse(int result) override {
        LogPermission("ACCESS_COARSE_LOCATION", result);
    }

private:
    // Result 0 means granted and any other value refused. The answer is only logged; nothing in
    // this class depends on it.
    static void LogPermission(const std::string& permission, int result) {
        Log::Info("--->> " + permission +
                  (result == 0 ? " permission granted" : " permission grant refused"));
    }

    // A plain reference, so the listener must not be used after its manager is destroyed.
    MobileAdsManager& manager_;
};

MobileAdsManager::MobileAdsManager() : listener(std::make_shared<SdkListener>(*this)) {}

void MobileAdsManager::Start() {
    if (Engine::AdsSdk* sdk = Engine::AdsSdk::Current()) sdk->RequestPermissions(listener);
}

void MobileAdsManager::Update() {
    if (sdkInitialized) return;
    DravikController* controller = DravikController::Instance();
    if (!controller) return;
    SetAdsEnabled(true);
    // Set even when no SDK is installed, so the attempt is made once and not repeated each frame.
    // The flag therefore tells that this step has passed, not that an SDK is present.
    sdkInitialized = true;
    if (Engine::AdsSdk* sdk = Engine::AdsSdk::Current()) InitializeSdk(*sdk);
}

void MobileAdsManager::InitializeSdk(Engine::AdsSdk& sdk) {
    sdk.SetLogLevel(Engine::AdsLogLevel::Verbose);
    sdk.SetLocationPermissionCheck(false);
    sdk.SetExternalStoragePermissionCheck(false);
    sdk.SetUserGender(Engine::UserGender::Other);
    sdk.SetBannerAnimation(true);
    sdk.SetTabletBanners(false);
    sdk.SetBannerBackground(false);
    sdk.SetChildDirectedTreatment(false);
    sdk.SetMuteVideosIfCallsMuted(true);
    sdk.SetSharedAdsInstanceAcrossScreens(true);
    sdk.SetAutoCache(AdKind::BANNER, true);
    // The listener is registered before Initialize, so that reports made as soon as the SDK starts
    // already have a receiver.
    sdk.SetInterstitialCallbacks(listener);
    sdk.SetRewardedVideoCallbacks(listener);
    // The kinds are joined as bits in one argument. The key must have been set by
    // BaseAdsManager::Init before this runs.
    sdk.Initialize(appKey, AdKind::INTERSTITIAL | AdKind::BANNER | AdKind::REWARDED_VIDEO, true);
}

void MobileAdsManager::SetAdsEnabled(bool enabled) {
    adsEnabled = enabled;
    if (!enabled) bannerWaiting.Stop();
}

bool MobileAdsManager::IsLoaded(int kind) const {
    const Engine::AdsSdk* sdk = Engine::AdsSdk::Current();
    return sdk && sdk->IsLoaded(kind);
}

bool MobileAdsManager::Show(int kind) {
    Engine::AdsSdk* sdk = Engine::AdsSdk::Current();
    // Without an SDK this yields false, the same answer as a refusal by the SDK, so callers need
    // no separate check.
    return sdk && sdk->Show(kind);
}

bool MobileAdsManager::IsVideoAdReady(const std::string& type) {
    // Off the phone each type counts as ready, unknown ones included; ShowAd then still gets false
    // from Show when there is no SDK.
    if (!Utils::IsMobile()) return true;
    if (type == VIDEO) return IsLoaded(AdKind::INTERSTITIAL);
    if (type == REWARDED_VIDEO) return IsLoaded(AdKind::REWARDED_VIDEO);
    Log::Warning("Ads incorrect type: " + type);
    return false;
}

bool MobileAdsManager::ShowAd(const std::string& type, std::function<void()> callback) {
    // Stored before the checks, so even a request that is turned down replaces the callback of the
    // previous one.
    showAdsCallback = std::move(callback);
    if (!adsEnabled) return false;
    if (!IsVideoAdReady(type)) {
        Log::Info("NOT READY");
        return false;
    }
    if (type == VIDEO) return Show(AdKind::INTERSTITIAL);
    if (type == REWARDED_VIDEO) return Show(AdKind::REWARDED_VIDEO);
    // Reached only off the phone with an unknown type, since on the phone IsVideoAdReady has
    // already rejected it.
    return false;
}

bool MobileAdsManager::ShowRewardedVideoDirectly(std::function<void()> callback) {
    showAdsCallback = std::move(callback);
    // Unlike ShowAd, this does not look at adsEnabled, so a rewarded video can be requested
    // directly while other advertisements are switched off.
    if (!IsLoaded(AdKind::REWARDED_VIDEO)) return false;
    return Show(AdKind::REWARDED_VIDEO);
}

void MobileAdsManager::ShowBanner() {
    if (!adsEnabled) return;
    // Ends an earlier wait first, so repeated calls leave a single coroutine waiting for the
    // banner.
    bannerWaiting.Stop();
    bannerWaiting = StartCoroutine(WaitForBanner());
}

Engine::Routine MobileAdsManager::WaitForBanner() {
    co_await Engine::WaitForSeconds{BANNER_FIRST_WAIT};
    // The number of tries has no limit; the wait ends when a banner is loaded or advertisements
    // are disabled. A banner that loads 4.5 seconds after the request is found at about 5 seconds:
    // the first look comes at 3, then one each second.
    while (!IsLoaded(AdKind::BANNER)) {
        if (!adsEnabled) co_return;
        co_await Engine::WaitForSeconds{BANNER_RETRY_WAIT};
    }
    Show(AdKind::BANNER);
    // Set before the event is raised, so that handlers asking IsBannerShown already get true.
    bannerShown = true;
    if (DravikController* controller = DravikController::Instance()) controller->AddSpaceForBanner(true);
    OnShowHideBanner.Invoke();
}

void MobileAdsManager::HideBanner() {
    // There is no adsEnabled test here, so a visible banner can still be taken down after
    // advertisements were disabled.
    if (Engine::AdsSdk* sdk = Engine::AdsSdk::Current()) sdk->Hide(AdKind::BANNER);
    bannerShown = false;
    if (DravikController* controller = DravikController::Instance()) controller->AddSpaceForBanner(false);
}

}  // namespace DravikGame
