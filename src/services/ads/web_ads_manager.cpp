/*
 * Has the page of a social network show rewarded advertisements and handles its answers. A request
 * stores the callback and calls the variant's AskHostForRewardedAd. The page later answers by
 * method name through OnHostMessage, which leads to the VK or OK form of OnVideoCompleted and from
 * there to the stored callback.
 */
#include "services/ads/web_ads_manager.h"

#include <cstdlib>
#include <utility>

#include "engine/base/log.h"
#include "game/windows/windows_manager_api.h"

namespace DravikGame {

bool WebAdsManager::ShowRewardedVideoDirectly(std::function<void()> callback) {
    showAdsCallback = std::move(callback);
    if (AdsHost* host = AdsHost::Current()) {
        AskHostForRewardedAd(*host);
    } else {
        // Without a host page there is no advertisement, as with a host that has none.
        OnNoAds();
    }
    return true;
}

bool WebAdsManager::ShowAd(const std::string&, std::function<void()> callback) {
    // Returns before anything is stored, so a callback that is already pending stays in place.
    if (!AdsScriptsLoaded()) return false;
    return ShowRewardedVideoDirectly(std::move(callback));
}

void WebAdsManager::CheckJsScriptsLoaded() {
    AdsHost* host = AdsHost::Current();
    isAdsScriptsLoaded = host && host->CallIsAdsScriptsLoaded();
}

void WebAdsManager::OnNoAds() {
    UI::Windows::Show(UI::InfoData{.text = "no_ads", .width = NO_ADS_WIDTH, .height = NO_ADS_HEIGHT});
}

bool WebAdsManager::OnHostMessage(std::string_view method, const std::string& argument) {
    if (method == "OnVideoCompleted") {
        OnVideoCompletedMessage(argument);
    } else if (method == "CheckJsScriptsLoaded") {
        CheckJsScriptsLoaded();
    } else if (method == "OnNoAds") {
        OnNoAds();
    } else {
        // False tells the caller that the name is not one of this manager's entry points.
        return false;
    }
    return true;
}

void VKAdsManager::OnVideoCompleted(int isCompleted) {
    // For the reports 0 then 1, the 0 sets the flag and runs the callback, and the 1 stops here. A
    // 1 without an earlier 0 runs the callback itself.
    if (isCompleted != 0 && isClicked) return;
    if (isCompleted == 0) isClicked = true;
    RunPendingCallback();
}

void VKAdsManager::OnVideoCompletedMessage(const std::string& argument) {
    char* end = nullptr;
    const long value = std::strtol(argument.c_str(), &end, 10);
    // The parse must have used up the whole text: 1 passes, 1a stops early and is rejected. Empty
    // text needs its own test, because there the end pointer equals the start and would look
    // complete.
    if (argument.empty() || end != argument.c_str() + argument.size()) {
        Engine::Log::Warning("Video completion report is not a number: " + argument);
        return;
    }
    OnVideoCompleted(value == 0 ? 0 : 1);
}

void VKAdsManager::AskHostForRewardedAd(AdsHost& host) {
    // Cleared before the host is called, so that a report made during the call is not judged by
    // the previous advertisement's click.
    isClicked = false;
    host.CallShowRewardedAd({});
}

void OKAdsManager::OnVideoCompleted() {
    RunPendingCallback();
}

void OKAdsManager::AskHostForRewardedAd(AdsHost& host) {
    host.CallShowRewardedAd([manager = Engine::Ref<OKAdsManager>(this)] {
        if (OKAdsManager* self = manager.get()) self->OnNoAds();
    });
}

}  // namespace DravikGame
