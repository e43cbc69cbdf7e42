#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"
#include "engine/object/singleton_base.h"
#include "game/controller/ads_manager_api.h"
#include "game/session/pause.h"

namespace DravikGame {

// The ads manager: decides when the game shows the rate window, a cross-promotion or an
// advertisement, and wraps the advertising service of the platform. This base class holds the
// decisions; where no advertising service exists it shows nothing and reports that nothing is ready.
class BaseAdsManager : public Engine::SingletonBase<BaseAdsManager>, public IAdsManager {
public:
    static constexpr const char* OBJECT_NAME = "AdsManager";
    static constexpr const char* VIDEO = "video";
    static constexpr const char* REWARDED_VIDEO = "rewardedVideo";
    // The promotion window opens this long after it was decided on.
    static constexpr float PROMO_DELAY = 0.03f;

    // The application key of the mobile advertising service; empty until Init sets it on a phone.
    static inline std::string appKey;

    // The one pending completion callback of the advertisement last asked for.
    std::function<void()> showAdsCallback;
    bool isTestMode = false;

    // The manager, created on first use; none (after a warning) once it is shutting down.
    static BaseAdsManager* Instance();
    // Creates the manager's object with the platform's manager (the phone's, VK's or OK's, elsewhere
    // this one) and installs it as the game's ads manager.
    static void Init();
    static void ResetStatics();

    bool AdsEnabled() const override { return false; }
    void SetAdsEnabled(bool) override {}
    bool AdsScriptsLoaded() const override { return false; }
    void CheckRatePopup(std::function<void()> callback) override;
    bool ShowRewardedVideoDirectly(std::function<void()>) override { return false; }
    bool ShowAd(const std::string&, std::function<void()>) override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsVideoAdReady(const std::string&) override { return false; }
    void TryToShowAd(bool appPromo) override;
    bool IsBannerShown() const override { return bannerShown; }
    bool CanShowBanner() const override { return false; }

protected:
    // Runs the pending callback, if any; it is cleared first, since it may ask for another.
    void RunPendingCallback();

    bool bannerShown = false;

private:
    PauseHold advertPause;
};

}  // namespace DravikGame
