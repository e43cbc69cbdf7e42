#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/object/routine.h"
#include "engine/standins/ads/ads_sdk.h"
#include "services/ads/base_ads_manager.h"

namespace DravikGame {

// The ads manager of the phone: interstitials, rewarded videos and the bottom banner of the
// advertising SDK the app installed. The SDK is initialised once the game controller has its player
// data; its callbacks run the one pending completion callback at most once.
class MobileAdsManager : public BaseAdsManager {
public:
    // The banner is first looked for this long after it was asked for, then every retry step.
    static constexpr float BANNER_FIRST_WAIT = 3.0f;
    static constexpr float BANNER_RETRY_WAIT = 1.0f;

    MobileAdsManager();

    // Asks for the runtime permissions at the manager's first frame, when the app's SDK is installed.
    void Start() override;
    void Update() override;

    bool AdsEnabled() const override { return adsEnabled; }
    bool CanShowBanner() const override { return adsEnabled; }
    // False also stops a banner that is still being waited for.
    void SetAdsEnabled(bool enabled) override;
    bool ShowRewardedVideoDirectly(std::function<void()> callback) override;
    bool ShowAd(const std::string& type, std::function<void()> callback) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsVideoAdReady(const std::string& type) override;

    bool IsSdkInitialized() const { return sdkInitialized; }

private:
    class SdkListener;
    friend class SdkListener;

    void InitializeSdk(Engine::AdsSdk& sdk);
    bool IsLoaded(int kind) const;
    bool Show(int kind);
    Engine::Routine WaitForBanner();

    bool adsEnabled = true;
    bool sdkInitialized = false;
    Engine::RoutineHandle bannerWaiting;
    // Held here and weakly by the SDK: the SDK hears nothing once the manager is gone.
    std::shared_ptr<SdkListener> listener;
};

}  // namespace DravikGame
