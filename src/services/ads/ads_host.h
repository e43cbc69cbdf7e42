#pragma once

#include <functional>

namespace DravikGame {

// What the web ads managers ask of the host page of a social network. The social bridge implements
// it and installs itself; until then there is none, and the managers behave as if the host had no
// advertisements.
class AdsHost {
public:
    virtual ~AdsHost() = default;

    // Asks the host page to show its rewarded advertisement; the page reports back by calling the
    // ads manager's OnVideoCompleted. A host that tells of failures runs `onError` (OK only).
    virtual void CallShowRewardedAd(std::function<void()> onError) = 0;
    // Whether the host page's advertising scripts loaded.
    virtual bool CallIsAdsScriptsLoaded() = 0;

    // The host, or none; not owned.
    static AdsHost* Current() { return current_; }
    static void SetCurrent(AdsHost* host) { current_ = host; }

private:
    static inline AdsHost* current_ = nullptr;
};

}  // namespace DravikGame
