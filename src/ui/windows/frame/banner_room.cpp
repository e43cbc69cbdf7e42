#include "ui/windows/frame/banner_room.h"

#include "game/controller/ads_manager_api.h"

namespace DravikGame::UI {

void BannerRoom::Watch(std::function<void()> changePositionIfAds) {
    Stop();
    IAdsManager* ads = IAdsManager::Instance();
    if (!ads || !changePositionIfAds) return;
    if (ads->IsBannerShown()) {
        changePositionIfAds();
        return;
    }
    handler_ = ads->OnShowHideBanner.Add(std::move(changePositionIfAds));
}

void BannerRoom::Stop() {
    if (handler_ == 0) return;
    if (IAdsManager* ads = IAdsManager::Instance()) ads->OnShowHideBanner.Remove(handler_);
    handler_ = 0;
}

}  // namespace DravikGame::UI
