#pragma once

#include <functional>
#include <string>

#include "engine/platform/host/host_page.h"
#include "services/ads/ads_host.h"
#include "services/ads/base_ads_manager.h"

namespace DravikGame {

// The ads managers of the web variants inside a social network: the host page shows the
// advertisement and reports back by calling the manager by name. Every advertisement is the host's
// rewarded one, always reported ready.
class WebAdsManager : public BaseAdsManager, public Engine::HostMessageReceiver {
public:
    static constexpr int NO_ADS_WIDTH = 1000, NO_ADS_HEIGHT = 400;

    bool AdsEnabled() const override { return true; }
    // The host decides whether advertisements show; the value given is ignored.
    void SetAdsEnabled(bool) override {}
    bool AdsScriptsLoaded() const override { return isAdsScriptsLoaded; }
    bool IsVideoAdReady(const std::string&) override { return true; }
    bool ShowRewardedVideoDirectly(std::function<void()> callback) override;
    bool ShowAd(const std::string& type, std::function<void()> callback) override;

    // Host page entry points.
    void CheckJsScriptsLoaded();
    void OnNoAds();
    bool OnHostMessage(std::string_view method, const std::string& argument) override;

protected:
    // How the host is asked for its rewarded advertisement.
    virtual void AskHostForRewardedAd(AdsHost& host) = 0;
    // The variant's OnVideoCompleted, called by name with the page's argument.
    virtual void OnVideoCompletedMessage(const std::string& argument) = 0;

    bool isAdsScriptsLoaded = true;
};

// Inside VK: the host reports 0 when the player clicked the advertisement and 1 when it was watched;
// once a click was reported, a watched report of the same advertisement gives nothing more. The
// flag belongs to one advertisement: asking for the next one clears it.
class VKAdsManager final : public WebAdsManager {
public:
    bool isClicked = false;

    void OnVideoCompleted(int isCompleted);

private:
    void AskHostForRewardedAd(AdsHost& host) override;
    // A report that is not a whole number is logged and ignored.
    void OnVideoCompletedMessage(const std::string& argument) override;
};

// Inside OK: the host reports a watched advertisement without an argument, and a failure to show one
// through the error action, which tells the player that there is none.
class OKAdsManager final : public WebAdsManager {
public:
    void OnVideoCompleted();

private:
    void AskHostForRewardedAd(AdsHost& host) override;
    void OnVideoCompletedMessage(const std::string&) override { OnVideoCompleted(); }
};

}  // namespace DravikGame
