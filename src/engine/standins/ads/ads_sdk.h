#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The kinds of advertisement, combinable as a mask for Initialize and SetAutoCache.
namespace AdKind {
inline constexpr int INTERSTITIAL = 1;
inline constexpr int BANNER = 2;
inline constexpr int REWARDED_VIDEO = 4;
}  // namespace AdKind

enum class AdsLogLevel { None, Debug, Verbose };
enum class UserGender { Female, Male, Other };

// What the SDK reports about interstitials. Every callback arrives on the main thread, from the frame
// loop, never from inside the call that caused it.
class InterstitialCallbacks {
public:
    virtual ~InterstitialCallbacks() = default;
    virtual void OnInterstitialLoaded(bool /*isPrecache*/) {}
    virtual void OnInterstitialFailedToLoad() {}
    virtual void OnInterstitialShowFailed() {}
    virtual void OnInterstitialShown() {}
    virtual void OnInterstitialClicked() {}
    virtual void OnInterstitialClosed() {}
};

// What the SDK reports about rewarded videos; closed says whether the video had been watched to its end.
class RewardedVideoCallbacks {
public:
    virtual ~RewardedVideoCallbacks() = default;
    virtual void OnRewardedVideoLoaded(bool /*isPrecache*/) {}
    virtual void OnRewardedVideoFailedToLoad() {}
    virtual void OnRewardedVideoShowFailed() {}
    virtual void OnRewardedVideoShown() {}
    virtual void OnRewardedVideoFinished(double /*amount*/, const std::string& /*name*/) {}
    virtual void OnRewardedVideoClosed(bool /*finished*/) {}
    virtual void OnRewardedVideoClicked() {}
};

// The answers to the runtime permission request: 0 is granted, anything else refused.
class PermissionCallbacks {
public:
    virtual ~PermissionCallbacks() = default;
    virtual void WriteExternalStorageResponse(int result) = 0;
    virtual void AccessCoarseLocationResponse(int result) = 0;
};

// The advertising SDK: set it up with the configuration switches, initialise it with the app's key,
// the kinds it should fetch and the player's consent, then show, hide and ask about each kind. The
// listeners are held weakly: one that is gone hears nothing.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Configuration, before Initialize.
    virtual void SetLogLevel(AdsLogLevel level) = 0;
    virtual void SetLocationPermissionCheck(bool enabled) = 0;
    virtual void SetExternalStoragePermissionCheck(bool enabled) = 0;
    virtual void SetUserGender(UserGender gender) = 0;
    virtual void SetBannerAnimation(bool enabled) = 0;
    virtual void SetTabletBanners(bool enabled) = 0;
    virtual void SetBannerBackground(bool enabled) = 0;
    virtual void SetChildDirectedTreatment(bool enabled) = 0;
    virtual void SetMuteVideosIfCallsMuted(bool enabled) = 0;
    virtual void SetSharedAdsInstanceAcrossScreens(bool enabled) = 0;
    virtual void SetAutoCache(int kinds, bool enabled) = 0;
    virtual void SetInterstitialCallbacks(std::weak_ptr<InterstitialCallbacks> listener) = 0;
    virtual void SetRewardedVideoCallbacks(std::weak_ptr<RewardedVideoCallbacks> listener) = 0;

    // Starts fetching the kinds of `kinds`. `appKey` is the key the advertising service issued for
    // this game: 48 lowercase hexadecimal characters.
    virtual void Initialize(const std::string& appKey, int kinds, bool hasConsent) = 0;

    // Shows an advertisement of one kind (the banner at the bottom of the screen); false when none
    // is ready.
    virtual bool Show(int kind) = 0;
    virtual void Hide(int kind) = 0;
    virtual bool IsLoaded(int kind) const = 0;

    // Asks for the runtime permissions the SDK uses (external storage, coarse location).
    virtual void RequestPermissions(std::weak_ptr<PermissionCallbacks> listener) = 0;

    // The SDK the app installed; none until then.
    static AdsSdk* Current();
    // Returns the previous one.
    static std::unique_ptr<AdsSdk> SetCurrent(std::unique_ptr<AdsSdk> sdk);
};

// Whether `key` has the form of an application key: 48 lowercase hexadecimal characters.
bool IsValidAdsKey(std::string_view key);

}  // namespace Engine
