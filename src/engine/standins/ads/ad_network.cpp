/*
 * Runs a simulated ad network as a small state machine driven by Tick. Each kind has a slot that
 * goes from Idle to Loading to Loaded, and showing_ holds the one full-screen advertisement on
 * screen. Show, Close and Answer change this state and queue their listener callbacks in pending_;
 * Tick answers due requests, finishes the video and then runs the queue. Show and IsLoaded return
 * false until Initialize has accepted a key.
 */
#include "engine/standins/ads/ad_network.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/settings/settings.h"

namespace Engine {
namespace {

// The position of a kind here is its index in slots_, so the order must match the initialiser of
// slots_, whose second entry starts the banner without automatic caching.
constexpr int KINDS[] = {AdKind::INTERSTITIAL, AdKind::BANNER, AdKind::REWARDED_VIDEO};

std::string KindName(int kind) {
    switch (kind) {
        case AdKind::INTERSTITIAL:
            return "interstitial";
        case AdKind::BANNER:
            return "banner";
        case AdKind::REWARDED_VIDEO:
            return "rewarded video";
        default:
            return "advertisement of kind " + std::to_string(kind);
    }
}

// Both bounds are allowed. The test is written so that NaN fails it as well and gives the
// fallback.
float SettingInRange(const Settings& settings, std::string_view key, float fallback, float min, float max) {
    const float value = settings.GetFloat(key, fallback);
    if (value >= min && value <= max) return value;
    Log::Warning("Setting " + std::string(key) + " is out of range; " + std::to_string(fallback) +
                 " is used");
    return fallback;
}

}  // namespace

std::string AdsAppKey(const Settings& settings) {
    return settings.GetString(SettingKeys::AdsSdkKey, HOUSE_ADS_APP_KEY);
}

AdNetworkSettings AdNetworkSettings::FromSettings(const Settings& settings) {
    const AdNetworkSettings defaults;
    AdNetworkSettings result;
    result.loadDelay = SettingInRange(settings, SettingKeys::AdsLoadDelay, defaults.loadDelay, 0.0f, 3600.0f);
    result.fillRate = SettingInRange(settings, SettingKeys::AdsFillRate, defaults.fillRate, 0.0f, 1.0f);
    // The lower bound is above zero because VideoProgress divides by this length.
    result.videoLength =
        SettingInRange(settings, SettingKeys::AdsVideoLength, defaults.videoLength, 0.1f, 600.0f);
    // Drawn afresh here, whereas settings built directly keep seed 0 and so repeat the same fill
    // draws.
    result.seed = std::random_device{}();
    return result;
}

AdNetwork::AdNetwork(AdNetworkSettings settings) : settings_(settings), random_(settings.seed) {}

// The kind must be one of KINDS: any other value would give index 3, past the end of slots_. Code
// that takes a kind from outside asks FindSlot first.
AdNetwork::Slot& AdNetwork::SlotOf(int kind) {
    return slots_[static_cast<std::size_t>(std::find(std::begin(KINDS), std::end(KINDS), kind) -
                                           std::begin(KINDS))];
}

// Null for anything but a single known kind, so also for 0 and for a mask of several.
const AdNetwork::Slot* AdNetwork::FindSlot(int kind) const {
    const auto* found = std::find(std::begin(KINDS), std::end(KINDS), kind);
    return found == std::end(KINDS) ? nullptr : &slots_[static_cast<std::size_t>(found - std::begin(KINDS))];
}

// A mask of 5 (1 + 4) changes interstitials and rewarded videos and leaves the banner alone. The
// flag takes effect at the next Initialize, unfilled answer or close; setting it requests nothing
// by itself.
void AdNetwork::SetAutoCache(int kinds, bool enabled) {
    for (int kind : KINDS)
        if (kinds & kind) SlotOf(kind).autoCache = enabled;
}

// Only the first accepted call counts. A rejected key leaves initialized_ false, so a later call
// with a well-formed key still works.
void AdNetwork::Initialize(const std::string& appKey, int kinds, bool hasConsent) {
    if (initialized_) return;
    if (!IsValidAdsKey(appKey)) {
        Log::Error("Ads: the application key is not 48 lowercase hexadecimal characters; no advertisements");
        return;
    }
    initialized_ = true;
    kinds_ = kinds;
    consent_ = hasConsent;
    Trace("initialised");
    for (int kind : KINDS)
        if ((kinds_ & kind) && SlotOf(kind).autoCache) Request(kind);
}

// The delay counts from the time of the last Tick: at 10 with a delay of 2, the answer comes at
// the first Tick at 12 or later.
void AdNetwork::Request(int kind) {
    Slot& slot = SlotOf(kind);
    slot.state = SlotState::Loading;
    slot.answerAt = now_ + settings_.loadDelay;
}

void AdNetwork::Answer(int kind, Slot& slot) {
    // With a fill rate of 0.25 about a quarter of the draws pass; with 0 none does.
    const bool filled = std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.fillRate;
    Trace(KindName(kind) + (filled ? " loaded" : " not filled"));
    if (filled) {
        slot.state = SlotState::Loaded;
        if (kind == AdKind::INTERSTITIAL)
            PostInterstitial([](InterstitialCallbacks& listener) { listener.OnInterstitialLoaded(false); });
        if (kind == AdKind::REWARDED_VIDEO)
            PostRewarded([](RewardedVideoCallbacks& listener) { listener.OnRewardedVideoLoaded(false); });
        return;
    }
    if (kind == AdKind::INTERSTITIAL)
        PostInterstitial([](InterstitialCallbacks& listener) { listener.OnInterstitialFailedToLoad(); });
    if (kind == AdKind::REWARDED_VIDEO)
        PostRewarded([](RewardedVideoCallbacks& listener) { listener.OnRewardedVideoFailedToLoad(); });
    // Automatic caching asks again; otherwise the next Show does.
    if (slot.autoCache) {
        // The state is still Loading, so a new due time is enough for Tick to answer again.
        slot.answerAt = now_ + settings_.loadDelay;
    } else {
        slot.state = SlotState::Idle;
    }
}

bool AdNetwork::Show(int kind) {
    // FindSlot guards the SlotOf call below: a mask such as 5 can pass the test against kinds_ but
    // has no slot.
    if (!initialized_ || !(kinds_ & kind) || !FindSlot(kind)) return false;
    Slot& slot = SlotOf(kind);
    // Showing the banner does not use up its slot, so it can be hidden and shown again without a
    // new request. A Show that comes while it is loading is not remembered; the caller has to ask
    // again.
    if (kind == AdKind::BANNER) {
        if (slot.state == SlotState::Idle) Request(kind);
        bannerShown_ = slot.state == SlotState::Loaded;
        return bannerShown_;
    }
    // Also fails while another full-screen advertisement is open, even if this one is loaded; the
    // loaded one then stays for a later Show.
    if (slot.state != SlotState::Loaded || showing_.kind != 0) {
        if (slot.state == SlotState::Idle) Request(kind);
        if (kind == AdKind::INTERSTITIAL)
            PostInterstitial([](InterstitialCallbacks& listener) { listener.OnInterstitialShowFailed(); });
        if (kind == AdKind::REWARDED_VIDEO)
            PostRewarded([](RewardedVideoCallbacks& listener) { listener.OnRewardedVideoShowFailed(); });
        return false;
    }
    // The advertisement is used up. Close requests the next one when automatic caching is on.
    slot.state = SlotState::Idle;
    showing_ = {kind, now_, false};
    Trace(KindName(kind) + " shown");
    if (kind == AdKind::INTERSTITIAL)
        PostInterstitial([](InterstitialCallbacks& listener) { listener.OnInterstitialShown(); });
    if (kind == AdKind::REWARDED_VIDEO)
        PostRewarded([](RewardedVideoCallbacks& listener) { listener.OnRewardedVideoShown(); });
    return true;
}

void AdNetwork::Hide(int kind) {
    if (kind == AdKind::BANNER) bannerShown_ = false;
}

bool AdNetwork::IsLoaded(int kind) const {
    const Slot* slot = FindSlot(kind);
    return initialized_ && slot && slot->state == SlotState::Loaded;
}

void AdNetwork::RequestPermissions(std::weak_ptr<PermissionCallbacks> listener) {
    Post([listener] {
        if (auto l = listener.lock()) l->WriteExternalStorageResponse(0);
        // Locked again because handling the first answer may have released the listener.
        if (auto l = listener.lock()) l->AccessCoarseLocationResponse(0);
    });
}

// Answers come before the queue is run, so their callbacks go out in this same call. The queue is
// emptied before it is run, which lets callbacks post without disturbing the loop.
void AdNetwork::Tick(float now) {
    now_ = now;
    for (int kind : KINDS) {
        Slot& slot = SlotOf(kind);
        if (slot.state == SlotState::Loading && now_ >= slot.answerAt) Answer(kind, slot);
    }
    // The finished flag makes the reward go out once per showing. A video of 15 seconds started at
    // 100 finishes at the first Tick at 115 or later, and stays on screen until it is closed.
    if (showing_.kind == AdKind::REWARDED_VIDEO && !showing_.finished &&
        now_ - showing_.startedAt >= settings_.videoLength) {
        showing_.finished = true;
        Trace("rewarded video finished");
        PostRewarded([](RewardedVideoCallbacks& listener) {
            listener.OnRewardedVideoFinished(REWARD_AMOUNT, REWARD_NAME);
        });
    }
    // Callbacks may show or close advertisements; what they post waits for the next tick.
    for (auto& callback : std::exchange(pending_, {}))
        callback();
}

void AdNetwork::CloseFullScreen() {
    Close(false);
}

void AdNetwork::ClickFullScreen() {
    Close(true);
}

void AdNetwork::Close(bool clicked) {
    // A copy, because the kind is still needed after showing_ is reset.
    const Showing closed = showing_;
    if (closed.kind == 0) return;
    if (closed.kind == AdKind::INTERSTITIAL) {
        if (clicked)
            PostInterstitial([](InterstitialCallbacks& listener) { listener.OnInterstitialClicked(); });
        PostInterstitial([](InterstitialCallbacks& listener) { listener.OnInterstitialClosed(); });
    } else {
        if (clicked) {
            // The video plays on: a click on its call to action does not close it.
            PostRewarded([](RewardedVideoCallbacks& listener) { listener.OnRewardedVideoClicked(); });
            return;
        }
        // The flag is captured by value, as showing_ is already cleared when the callback runs.
        PostRewarded([finished = closed.finished](RewardedVideoCallbacks& listener) {
            listener.OnRewardedVideoClosed(finished);
        });
    }
    showing_ = {};
    Trace(KindName(closed.kind) + " closed");
    if (SlotOf(closed.kind).autoCache) Request(closed.kind);
}

float AdNetwork::VideoRemaining() const {
    if (showing_.kind != AdKind::REWARDED_VIDEO) return 0.0f;
    return std::max(0.0f, settings_.videoLength - (now_ - showing_.startedAt));
}

// Measured at the last Tick: 6 seconds into a video of 15 gives 0.4, while VideoRemaining gives 9.
float AdNetwork::VideoProgress() const {
    if (showing_.kind != AdKind::REWARDED_VIDEO) return 0.0f;
    return std::clamp((now_ - showing_.startedAt) / settings_.videoLength, 0.0f, 1.0f);
}

// The listener is looked up at delivery, so one that was replaced after posting misses the
// callback and its successor gets it. Capturing this is sound because the queue belongs to the
// object and runs only from its Tick.
void AdNetwork::PostInterstitial(std::function<void(InterstitialCallbacks&)> callback) {
    Post([this, callback = std::move(callback)] {
        if (auto listener = interstitialListener_.lock()) callback(*listener);
    });
}

void AdNetwork::PostRewarded(std::function<void(RewardedVideoCallbacks&)> callback) {
    Post([this, callback = std::move(callback)] {
        if (auto listener = rewardedListener_.lock()) callback(*listener);
    });
}

// Debug stays as silent as None.
void AdNetwork::Trace(const std::string& what) const {
    if (config_.logLevel == AdsLogLevel::Verbose) Log::Info("Ads: " + what);
}

}  // namespace Engine
