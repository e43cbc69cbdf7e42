#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"

namespace DravikGame {

// What the game and its windows ask of the ads manager. The manager belongs to the services layer,
// which builds on the game, so the game reaches it through this interface: the manager installs a
// locator when it is created, and until then (or while it shuts down) there is none.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual bool AdsEnabled() const = 0;
    virtual void SetAdsEnabled(bool enabled) = 0;
    virtual bool AdsScriptsLoaded() const = 0;
    // Opens the rate window when it is due (with `callback` as its close callback), otherwise runs
    // `callback` at once; `callback` may be empty.
    virtual void CheckRatePopup(std::function<void()> callback) = 0;
    // Shows a rewarded video; `callback` is the reward. False when nothing was shown.
    virtual bool ShowRewardedVideoDirectly(std::function<void()> callback) = 0;
    // Shows an advertisement of `type` ("video" or "rewardedVideo"); true when one was shown.
    virtual bool ShowAd(const std::string& type, std::function<void()> callback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsVideoAdReady(const std::string& type) = 0;
    // Shows the cross-promotion window or an advertisement when one is due.
    virtual void TryToShowAd(bool appPromo) = 0;
    virtual bool IsBannerShown() const = 0;
    // A bottom banner may come in this build: screens keep its room free from their first frame.
    virtual bool CanShowBanner() const = 0;
    // Raised when the bottom banner has been shown; screens that make room for it listen.
    Engine::Event<> OnShowHideBanner;

    // The manager, or none.
    static IAdsManager* Instance() { return locator_ ? locator_() : nullptr; }
    static void SetLocator(std::function<IAdsManager*()> locator) { locator_ = std::move(locator); }

private:
    static inline std::function<IAdsManager*()> locator_;
};

}  // namespace DravikGame
