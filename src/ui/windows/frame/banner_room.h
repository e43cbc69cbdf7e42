#pragma once

#include <functional>

#include "engine/base/event.h"

namespace DravikGame::UI {

// Keeps a screen clear of the bottom banner: the screen's re-layout runs at once when the banner
// is up or may come (so that nothing jumps when it arrives), otherwise when the ads manager reports
// it shown, for as long as the screen watches.
class BannerRoom {
public:
    void Watch(std::function<void()> changePositionIfAds);
    void Stop() { shown_.Reset(); }

private:
    Engine::Subscription shown_;
};

}  // namespace DravikGame::UI
