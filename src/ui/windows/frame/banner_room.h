#pragma once

#include <functional>

namespace DravikGame::UI {

// Keeps a screen clear of the bottom banner: the screen's re-layout runs at once when the banner
// is up, otherwise when the ads manager reports it shown, for as long as the screen watches.
class BannerRoom {
public:
    BannerRoom() = default;
    BannerRoom(const BannerRoom&) = delete;
    BannerRoom& operator=(const BannerRoom&) = delete;
    ~BannerRoom() { Stop(); }

    void Watch(std::function<void()> changePositionIfAds);
    void Stop();

private:
    int handler_ = 0;
};

}  // namespace DravikGame::UI
