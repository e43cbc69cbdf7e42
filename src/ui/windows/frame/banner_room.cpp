/*
 * Lays a screen out for the banner, either at once or when OnShowHideBanner fires.
 */
#include "ui/windows/frame/banner_room.h"

#include "game/controller/ads_manager_api.h"

namespace DravikGame::UI {

void BannerRoom::Watch(std::function<void()> changePositionIfAds) {
    // Stopping first means that a call which returns early below leaves no earlier callback
    // subscribed.
    Stop();
    IAdsManager* ads = IAdsManager::Instance();
    if (!ads || !changePositionIfAds) return;
    if (ads->IsBannerShown() || ads->CanShowBanner()) {
        changePositionIfAds();
        return;
    }
    shown_ = ads->OnShowHideBanner.Subscribe(std::move(changePositionIfAds));
}

}  // namespace DravikGame::UI
