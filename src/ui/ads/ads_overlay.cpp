/*
 * Mirrors the ad network's state onto the overlay's objects once a frame. LateUpdate asks the
 * network what is on screen, switches the panels, then lets ShowVideo and ShowBanner update the
 * moving parts. Clicks go the other way: they only tell the network, and the panels follow when
 * LateUpdate next reads its state.
 */
#include "ui/ads/ads_overlay.h"

#include <cmath>

#include "engine/base/time.h"
#include "ui/kit/localized_text.h"

namespace DravikGame::UI {

// Yields null when no SDK is installed or when it is of another type, so callers test the result.
Engine::AdNetwork* CurrentAdNetwork() {
    return dynamic_cast<Engine::AdNetwork*>(Engine::AdsSdk::Current());
}

void AdsOverlay::OnCloseClick() {
    if (auto* network = CurrentAdNetwork()) network->CloseFullScreen();
}

void AdsOverlay::OnAdClick() {
    if (auto* network = CurrentAdNetwork()) network->ClickFullScreen();
}

void AdsOverlay::LateUpdate() {
    const Engine::AdNetwork* network = CurrentAdNetwork();
    const int kind = network ? network->FullScreenKind() : 0;
    if (interstitial) interstitial->SetActive(kind == Engine::AdKind::INTERSTITIAL);
    if (rewardedVideo) rewardedVideo->SetActive(kind == Engine::AdKind::REWARDED_VIDEO);
    if (network && kind == Engine::AdKind::REWARDED_VIDEO) ShowVideo(*network);
    if (banner) banner->SetActive(network && network->IsBannerShown());
    if (network && network->IsBannerShown()) {
        ShowBanner(*network);
    } else {
        // Rearms the slide, so the next appearance starts its own timing.
        bannerShownAt_ = -1.0f;
    }
    // The network is dereferenced without a test because the banner can be active only if the
    // lines above found a network. Keep this after the banner's switch.
    if (bannerBackground)
        bannerBackground->SetActive(banner && banner->activeSelf() && network->Config().bannerBackground);
    if (kind == 0 && !(banner && banner->activeSelf())) return;
    // Scenes loaded later are roots after this one; what the network shows stays on top of them.
    if (gameObject().GetSiblingIndex() + 1 != static_cast<int>(gameObject().world().roots().size()))
        gameObject().SetAsLastSibling();
    // A video runs and callbacks wait for the next frame: the desktop loop must not sleep meanwhile.
    if (kind != 0) gameObject().world().KeepAwake();
}

void AdsOverlay::ShowVideo(const Engine::AdNetwork& network) {
    const float progress = network.VideoProgress();
    // Thresholds are fifths: discs appear at 0.2, 0.4, 0.6 and 0.8, so the row is full before the
    // video ends.
    for (int i = 0; i < VIDEO_DISCS; ++i)
        if (videoDiscs[i])
            videoDiscs[i]->SetActive(progress >= static_cast<float>(i + 1) / (VIDEO_DISCS + 1));
    if (progressFill) {
        Engine::RectTransform& fill = progressFill->transform();
        fill.anchorMax.x = progress;
    }
    const bool finished = network.VideoFinished();
    if (countdown) countdown->SetActive(!finished);
    if (earlyNote) earlyNote->SetActive(!finished);
    if (finishedNote) finishedNote->SetActive(finished);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only at the end.
    const int seconds = static_cast<int>(std::ceil(network.VideoRemaining()));
    if (countdown && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        if (auto* label = countdown->GetComponent<LocalizedText>(); label && label->Mesh())
            label->Mesh()->SetArg(std::to_string(seconds), 0);
    }
}

void AdsOverlay::ShowBanner(const Engine::AdNetwork& network) {
    if (bannerShownAt_ < 0) bannerShownAt_ = Engine::Time::unscaledTime;
    const float height = banner->transform().SizeDelta().y;
    float lift = 1.0f;
    if (network.Config().bannerAnimation) {
        const float t = std::min(1.0f, (Engine::Time::unscaledTime - bannerShownAt_) / BANNER_SLIDE_SECONDS);
        // Fast at first, then slowing: halfway through the time the lift is 0.75, leaving a
        // quarter of the height below the edge.
        lift = 1.0f - (1.0f - t) * (1.0f - t);
        if (t < 1.0f) gameObject().world().KeepAwake();
    }
    banner->transform().SetAnchoredPosition({0, (lift - 1.0f) * height});
}

}  // namespace DravikGame::UI
