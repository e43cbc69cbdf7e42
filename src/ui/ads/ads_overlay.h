#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/standins/ads/ad_network.h"
#include "engine/toolkit/widgets/image.h"
#include "game/localization/localized_text_mesh.h"

namespace DravikGame::UI {

// Draws what the in-process ad network has on screen, over every window: the full-screen cards of
// an interstitial and of a rewarded video, and the bottom banner. It passes the player's answers on
// the cards back to the network. Object names: the root "AdsOverlay" with "Interstitial",
// "RewardedVideo" and "Banner"; on each card "OnCloseClick", and "OnAdClick" on the interstitial.
class AdsOverlay : public Engine::Component {
public:
    static constexpr float BANNER_SLIDE_SECONDS = 0.3f;
    // The rewarded video's picture fills up disc by disc as it plays.
    static constexpr int VIDEO_DISCS = 4;

    Engine::Ref<Engine::GameObject> interstitial;
    Engine::Ref<Engine::GameObject> rewardedVideo;
    Engine::Ref<Engine::GameObject> videoDiscs[VIDEO_DISCS];
    Engine::Ref<Engine::GameObject> progressFill;
    Engine::Ref<Engine::GameObject> countdown;
    Engine::Ref<Engine::GameObject> finishedNote;
    Engine::Ref<Engine::GameObject> earlyNote;
    Engine::Ref<Engine::GameObject> banner;
    Engine::Ref<Engine::GameObject> bannerBackground;

    void OnCloseClick();
    void OnAdClick();

    void LateUpdate() override;

private:
    void ShowVideo(const Engine::AdNetwork& network);
    void ShowBanner(const Engine::AdNetwork& network);

    float bannerShownAt_ = -1.0f;
    int shownSeconds_ = -1;
};

// The overlay as a root object of the world, drawn over everything else.
AdsOverlay& CreateAdsOverlay(Engine::World& world);

// The network the app installed as its advertising SDK, or none.
Engine::AdNetwork* CurrentAdNetwork();

}  // namespace DravikGame::UI
