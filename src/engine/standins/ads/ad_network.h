#pragma once

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/standins/ads/ads_sdk.h"

namespace Engine {

class Settings;

// The application key our network issued to this game; the "adsSdkKey" setting replaces it.
inline constexpr const char* HOUSE_ADS_APP_KEY = "3f9c1a7e5b2d48c6a0e7f1b9d3c5a2e8f4b6d0c2a9e1f7b3";

// The "adsSdkKey" setting, else the key above.
std::string AdsAppKey(const Settings& settings);

// How the ad network behaves; the "adsLoadDelay", "adsFillRate" and "adsVideoLength" settings.
struct AdNetworkSettings {
    float loadDelay = 2.0f;     // seconds from a request to its answer
    float fillRate = 1.0f;      // the share of requests answered with an advertisement
    float videoLength = 15.0f;  // seconds a rewarded video runs
    std::uint32_t seed = 0;     // of the fill draws

    // The settings' values; one that is out of range keeps its default, with a warning.
    static AdNetworkSettings FromSettings(const Settings& settings);
};

// The switches the game set; the overlay reads the ones that change how the banner looks. House ads
// are not targeted and make no sound, so gender, child-directed treatment and muting change nothing.
struct AdNetworkConfig {
    AdsLogLevel logLevel = AdsLogLevel::None;
    bool locationPermissionCheck = true;
    bool externalStoragePermissionCheck = true;
    UserGender gender = UserGender::Other;
    bool bannerAnimation = false;
    bool tabletBanners = false;
    bool bannerBackground = true;
    bool childDirectedTreatment = false;
    bool muteVideosIfCallsMuted = false;
    bool sharedInstance = false;
};

// Our in-process ad network: the house advertisements of the game. Each kind is requested when the
// SDK is initialised (and again after each showing while its automatic caching is on); a request is
// answered after the load delay, with an advertisement as often as the fill rate says. Interstitials
// and rewarded videos take the whole screen until the player closes them; a rewarded video runs for
// the video length, and closing it earlier gives no reward. The overlay of the app draws what is on
// screen and passes the player's answers back (CloseFullScreen, ClickFullScreen).
//
// Time is whatever the caller passes to Tick: the app's unscaled clock, so that a paused game does not
// stop the network. Every callback is delivered from Tick, on the frame after its cause.
class AdNetwork final : public AdsSdk {
public:
    static constexpr const char* REWARD_NAME = "bonus";
    static constexpr double REWARD_AMOUNT = 1.0;

    explicit AdNetwork(AdNetworkSettings settings = {});

    void SetLogLevel(AdsLogLevel level) override { config_.logLevel = level; }
    void SetLocationPermissionCheck(bool enabled) override { config_.locationPermissionCheck = enabled; }
    void SetExternalStoragePermissionCheck(bool enabled) override {
        config_.externalStoragePermissionCheck = enabled;
    }
    void SetUserGender(UserGender gender) override { config_.gender = gender; }
    void SetBannerAnimation(bool enabled) override { config_.bannerAnimation = enabled; }
    void SetTabletBanners(bool enabled) override { config_.tabletBanners = enabled; }
    void SetBannerBackground(bool enabled) override { config_.bannerBackground = enabled; }
    void SetChildDirectedTreatment(bool enabled) override { config_.childDirectedTreatment = enabled; }
    void SetMuteVideosIfCallsMuted(bool enabled) override { config_.muteVideosIfCallsMuted = enabled; }
    void SetSharedAdsInstanceAcrossScreens(bool enabled) override { config_.sharedInstance = enabled; }
    void SetAutoCache(int kinds, bool enabled) override;
    void SetInterstitialCallbacks(std::weak_ptr<InterstitialCallbacks> listener) override {
        interstitialListener_ = std::move(listener);
    }
    void SetRewardedVideoCallbacks(std::weak_ptr<RewardedVideoCallbacks> listener) override {
        rewardedListener_ = std::move(listener);
    }

    // A key that is not 48 lowercase hexadecimal characters leaves the network without advertisements.
    void Initialize(const std::string& appKey, int kinds, bool hasConsent) override;
    bool Show(int kind) override;
    // Hides the banner; full-screen advertisements are closed by the player only.
    void Hide(int kind) override;
    bool IsLoaded(int kind) const override;
    // The desktop has no runtime permissions: both are granted.
    void RequestPermissions(std::weak_ptr<PermissionCallbacks> listener) override;

    // Answers due requests, runs the video on and delivers the callbacks; `now` in seconds.
    void Tick(float now);

    // The player closed the full-screen advertisement / clicked its call to action (which also closes
    // an interstitial: the house advertisement leads back to the game).
    void CloseFullScreen();
    void ClickFullScreen();

    // What is on screen: INTERSTITIAL, REWARDED_VIDEO or 0.
    int FullScreenKind() const { return showing_.kind; }
    // The rewarded video's seconds left and its share played, from 0 to 1.
    float VideoRemaining() const;
    float VideoProgress() const;
    bool VideoFinished() const { return showing_.finished; }
    bool IsBannerShown() const { return bannerShown_; }
    bool IsInitialized() const { return initialized_; }
    bool HasConsent() const { return consent_; }
    const AdNetworkConfig& Config() const { return config_; }

private:
    enum class SlotState { Idle, Loading, Loaded };
    struct Slot {
        SlotState state = SlotState::Idle;
        float answerAt = 0.0f;
        bool autoCache = true;
    };
    struct Showing {
        int kind = 0;
        float startedAt = 0.0f;
        bool finished = false;
    };

    Slot& SlotOf(int kind);
    const Slot* FindSlot(int kind) const;
    void Request(int kind);
    void Answer(int kind, Slot& slot);
    void Close(bool clicked);
    // Queued for the next Tick.
    void Post(std::function<void()> callback) { pending_.push_back(std::move(callback)); }
    void PostInterstitial(std::function<void(InterstitialCallbacks&)> callback);
    void PostRewarded(std::function<void(RewardedVideoCallbacks&)> callback);
    void Trace(const std::string& what) const;

    AdNetworkSettings settings_;
    AdNetworkConfig config_;
    std::mt19937 random_;
    std::array<Slot, 3> slots_{Slot{}, Slot{SlotState::Idle, 0.0f, false}, Slot{}};
    Showing showing_;
    bool bannerShown_ = false;
    bool initialized_ = false;
    bool consent_ = false;
    int kinds_ = 0;
    float now_ = 0.0f;
    std::weak_ptr<InterstitialCallbacks> interstitialListener_;
    std::weak_ptr<RewardedVideoCallbacks> rewardedListener_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace Engine
