/*
 * Drives the simulated advertisement network through a clock moved by hand and checks what it
 * loads, shows and reports. A test initializes the network with a key and a set of kinds, calls
 * Tick with absolute seconds, and compares the events a recorder wrote down. Callbacks are queued
 * during a call and delivered by a later Tick, so a test ticks once more before it looks at the
 * events. With a load delay of 2 seconds, a fill rate of 1 and a video of 10 seconds, each
 * expected time can be worked out exactly. Separate networks cover other fill rates and a banner
 * without caching.
 */
#include "engine/standins/ads/ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/settings/settings.h"
#include "support/test_support.h"

namespace Engine {
namespace {

// Lowercase a is a hexadecimal digit, so 48 of them pass the format check.
const std::string KEY(48, 'a');

// Writes down every callback, in order.
class Recorder : public InterstitialCallbacks, public RewardedVideoCallbacks, public PermissionCallbacks {
public:
    std::vector<std::string> events;

    void OnInterstitialLoaded(bool) override { events.push_back("interstitial loaded"); }
    void OnInterstitialFailedToLoad() override { events.push_back("interstitial failed to load"); }
    void OnInterstitialShowFailed() override { events.push_back("interstitial show failed"); }
    void OnInterstitialShown() override { events.push_back("interstitial shown"); }
    void OnInterstitialClicked() override { events.push_back("interstitial clicked"); }
    void OnInterstitialClosed() override { events.push_back("interstitial closed"); }
    void OnRewardedVideoLoaded(bool) override { events.push_back("video loaded"); }
    void OnRewardedVideoFailedToLoad() override { events.push_back("video failed to load"); }
    void OnRewardedVideoShowFailed() override { events.push_back("video show failed"); }
    void OnRewardedVideoShown() override { events.push_back("video shown"); }
    void OnRewardedVideoFinished(double amount, const std::string& name) override {
        // The cast drops the decimals, so an amount of 1.0 is written as "1" and not as
        // "1.000000".
        events.push_back("video finished " + std::to_string(static_cast<int>(amount)) + " " + name);
    }
    void OnRewardedVideoClosed(bool finished) override {
        events.push_back(finished ? "video closed finished" : "video closed early");
    }
    void OnRewardedVideoClicked() override { events.push_back("video clicked"); }
    void WriteExternalStorageResponse(int result) override {
        events.push_back("storage " + std::to_string(result));
    }
    void AccessCoarseLocationResponse(int result) override {
        events.push_back("location " + std::to_string(result));
    }

    // Hands over the events and leaves the list empty, so the next check sees only what happened
    // since.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

class AdNetworkTest : public ::testing::Test {
protected:
    // The kinds are bit flags, joined here into one mask.
    static constexpr int ALL = AdKind::INTERSTITIAL | AdKind::BANNER | AdKind::REWARDED_VIDEO;

    // The default values are the load delay, the fill rate and the video length, followed by 1.
    // The body can already use the recorder, because the member initializers run before it.
    explicit AdNetworkTest(AdNetworkSettings settings = {2.0f, 1.0f, 10.0f, 1}) : network(settings) {
        network.SetInterstitialCallbacks(recorder);
        network.SetRewardedVideoCallbacks(recorder);
        network.SetAutoCache(AdKind::BANNER, true);
    }
    // Advances the network's clock to `t` seconds.
    void At(float t) { network.Tick(t); }

    AdNetwork network;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    DravikTest::LogCapture log;
};

TEST(AdsKeyTest, OnlyFortyEightLowercaseHexadecimalCharactersAreAKey) {
    EXPECT_TRUE(IsValidAdsKey("0123456789abcdef0123456789abcdef0123456789abcdef"));
    EXPECT_TRUE(IsValidAdsKey(HOUSE_ADS_APP_KEY));
    // Each key breaks one rule: one character short, one too many, uppercase, the first letter
    // after f, a trailing space, and nothing at all.
    for (const std::string& key : {std::string(47, 'a'), std::string(49, 'a'), std::string(48, 'A'),
                                   std::string(47, 'a') + "g", std::string(47, 'a') + " ", std::string()})
        EXPECT_FALSE(IsValidAdsKey(key)) << key;
}

TEST_F(AdNetworkTest, AnInvalidKeyLeavesTheNetworkWithoutAdvertisements) {
    // The length is right and only the case is wrong, so the key fails on its characters alone.
    network.Initialize(std::string(48, 'F'), ALL, true);
    // This is fifty load delays later, so an absent advertisement cannot be put down to waiting
    // too little.
    At(100);
    EXPECT_TRUE(log.Contains("Ads: the application key is not 48 lowercase hexadecimal characters"));
    EXPECT_FALSE(log.Contains(std::string(48, 'F'))) << "the key is a secret";
    EXPECT_FALSE(network.IsLoaded(AdKind::INTERSTITIAL));
    EXPECT_FALSE(network.Show(AdKind::REWARDED_VIDEO));
    EXPECT_TRUE(recorder->Take().empty());
}

TEST_F(AdNetworkTest, EachKindLoadsAfterTheDelayAndOnlyTheKindsAskedFor) {
    network.Initialize(KEY, AdKind::INTERSTITIAL | AdKind::REWARDED_VIDEO, true);
    // The delay of 2 seconds is inclusive: at 1.9 nothing has loaded, and at exactly 2.0 both
    // kinds are ready and reported in the same tick.
    At(1.9f);
    EXPECT_FALSE(network.IsLoaded(AdKind::INTERSTITIAL));
    EXPECT_TRUE(recorder->Take().empty());
    At(2.0f);
    EXPECT_TRUE(network.IsLoaded(AdKind::INTERSTITIAL));
    EXPECT_TRUE(network.IsLoaded(AdKind::REWARDED_VIDEO));
    // The fixture turns on caching for banners, but that has no effect on a kind left out of the
    // mask given to Initialize.
    EXPECT_FALSE(network.IsLoaded(AdKind::BANNER)) << "not among the kinds";
    EXPECT_FALSE(network.Show(AdKind::BANNER));
    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"interstitial loaded", "video loaded"}));
}

TEST_F(AdNetworkTest, AnInterstitialIsShownClosedAndReplaced) {
    network.Initialize(KEY, ALL, true);
    At(2);
    recorder->Take();
    ASSERT_TRUE(network.Show(AdKind::INTERSTITIAL));
    EXPECT_EQ(network.FullScreenKind(), AdKind::INTERSTITIAL);
    EXPECT_TRUE(recorder->events.empty()) << "callbacks never arrive inside the call";
    // The refused call still queues a failure event, which arrives with the next tick, after the
    // event of the advertisement that was shown.
    EXPECT_FALSE(network.Show(AdKind::REWARDED_VIDEO)) << "one full-screen advertisement at a time";
    At(2.1f);
    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"interstitial shown", "video show failed"}));
    EXPECT_FALSE(network.IsLoaded(AdKind::INTERSTITIAL)) << "a shown advertisement is used up";

    At(2.2f);
    // A click closes an interstitial, so one call produces both the clicked and the closed event.
    // A video behaves differently and stays open.
    network.ClickFullScreen();
    EXPECT_EQ(network.FullScreenKind(), 0);
    At(2.3f);
    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"interstitial clicked", "interstitial closed"}));
    // The replacement was requested at 2.2 and takes 2 seconds, so it is due at 4.2. At 4.19 it
    // must still be absent.
    At(4.19f);
    EXPECT_FALSE(network.IsLoaded(AdKind::INTERSTITIAL)) << "asked for when it closed, at 2.2 s";
    At(4.2f);
    EXPECT_TRUE(network.IsLoaded(AdKind::INTERSTITIAL)) << "the next one is fetched at once";
}

TEST_F(AdNetworkTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    network.Initialize(KEY, ALL, true);
    At(2);
    recorder->Take();

    ASSERT_TRUE(network.Show(AdKind::REWARDED_VIDEO));
    At(5);
    // The video started at 2 and the clock stands at 5, so 3 of its 10 seconds have played: 7
    // remain and the progress is 0.3.
    EXPECT_FLOAT_EQ(network.VideoRemaining(), 7.0f);
    EXPECT_FLOAT_EQ(network.VideoProgress(), 0.3f);
    network.ClickFullScreen();
    EXPECT_EQ(network.FullScreenKind(), AdKind::REWARDED_VIDEO) << "a click does not end the video";
    // Closing at 5 comes before the end, so no finished event is sent and the closed event says
    // early.
    network.CloseFullScreen();
    At(6);
    EXPECT_EQ(recorder->Take(),
              (std::vector<std::string>{"video shown", "video clicked", "video closed early"}));

    // The next video was requested at 5 and is due at 7, after the events were last taken at 6.
    // That is why the list below begins with "video loaded".
    At(8);
    ASSERT_TRUE(network.Show(AdKind::REWARDED_VIDEO));
    // Started at 8, the video ends at 18, so 17.9 is still too early to count as watched.
    At(17.9f);
    EXPECT_FALSE(network.VideoFinished());
    At(18);
    EXPECT_TRUE(network.VideoFinished());
    // The finished video stays open for another 12 seconds. The reward must still be reported just
    // once, and before the closed event.
    At(30);
    network.CloseFullScreen();
    At(31);
    EXPECT_EQ(recorder->Take(),
              (std::vector<std::string>{"video loaded", "video shown", "video finished 1 bonus",
                                        "video closed finished"}));
}

TEST_F(AdNetworkTest, WithoutFillNothingLoadsAndEveryRequestFails) {
    AdNetwork empty({2.0f, 0.0f, 10.0f, 1});
    empty.SetInterstitialCallbacks(recorder);
    empty.SetRewardedVideoCallbacks(recorder);
    empty.Initialize(KEY, ALL, false);
    // Steps of 0.5 are exact in a float, so the loop really reaches 6.0. Requests are answered at
    // 2, 4 and 6, which gives the three failures counted below.
    for (float t = 0; t <= 6.0f; t += 0.5f)
        empty.Tick(t);
    EXPECT_FALSE(empty.IsLoaded(AdKind::INTERSTITIAL));
    EXPECT_FALSE(empty.Show(AdKind::REWARDED_VIDEO));
    // This tick delivers the failure queued by Show. The next load answer is not due before 8, so
    // the show failure is the last event.
    empty.Tick(6.5f);
    const auto events = recorder->Take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "interstitial failed to load"), 3)
        << "asked again every delay";
    EXPECT_EQ(events.back(), "video show failed");
}

TEST_F(AdNetworkTest, ThePartialFillRateAnswersSomeRequests) {
    AdNetwork half({1.0f, 0.5f, 10.0f, 42});
    half.SetInterstitialCallbacks(recorder);
    half.Initialize(KEY, AdKind::INTERSTITIAL, true);
    // About 400 requests, one a second.
    int shown = 0;
    for (int t = 1; t <= 400; ++t) {
        half.Tick(static_cast<float>(t));
        // Closing the advertisement in the same tick starts the next request at once, so the
        // following second brings a new answer.
        if (half.Show(AdKind::INTERSTITIAL)) {
            ++shown;
            half.CloseFullScreen();
        }
    }
    // About 200 of 400 requests should be filled. The standard deviation is 10, so bounds 60 away
    // on either side leave ample room for chance.
    EXPECT_GT(shown, 140);
    EXPECT_LT(shown, 260);
}

TEST_F(AdNetworkTest, TheBannerStaysUntilHiddenAndLoadsOnDemandWithoutCaching) {
    network.Initialize(KEY, ALL, true);
    // The clock is still at 0, so the banner has not loaded yet.
    EXPECT_FALSE(network.Show(AdKind::BANNER));
    At(2);
    EXPECT_TRUE(network.Show(AdKind::BANNER));
    EXPECT_TRUE(network.IsBannerShown());
    network.Hide(AdKind::BANNER);
    EXPECT_FALSE(network.IsBannerShown());
    EXPECT_TRUE(network.IsLoaded(AdKind::BANNER)) << "a banner is not used up";

    AdNetwork uncached({2.0f, 1.0f, 10.0f, 1});
    uncached.Initialize(KEY, ALL, true);
    uncached.Tick(5);
    EXPECT_FALSE(uncached.IsLoaded(AdKind::BANNER)) << "banners are not cached unless asked";
    // This refused call is what asks for the banner. It was made at 5, so the banner is ready at
    // 7.
    EXPECT_FALSE(uncached.Show(AdKind::BANNER));
    uncached.Tick(7);
    EXPECT_TRUE(uncached.Show(AdKind::BANNER));
}

TEST_F(AdNetworkTest, ListenersThatAreGoneHearNothingAndPermissionsAreGranted) {
    network.Initialize(KEY, ALL, true);
    auto asker = std::make_shared<Recorder>();
    network.RequestPermissions(asker);
    EXPECT_TRUE(asker->events.empty());
    // Permission answers do not wait for the 2 second load delay; the next tick brings them. On
    // Android, 0 means granted.
    At(0.5f);
    EXPECT_EQ(asker->Take(), (std::vector<std::string>{"storage 0", "location 0"}));

    // The test gives up its reference to the recorder. The network goes on showing and closing an
    // advertisement, and passing means reaching the end without a crash.
    recorder.reset();
    At(2);
    ASSERT_TRUE(network.Show(AdKind::INTERSTITIAL));
    At(3);
    network.CloseFullScreen();
    At(4);
    SUCCEED();
}

TEST(AdNetworkSettingsTest, SettingsOutOfRangeKeepTheirDefaults) {
    // The lookup finds no value for any name, so only the overrides set below can have an effect.
    Settings settings([](const std::string&) { return std::optional<std::string>(); });
    settings.SetOverride(SettingKeys::AdsLoadDelay, "0.5");
    // This number is out of range and the video length is not a number. Both fall back to their
    // defaults, while the valid load delay beside them is kept.
    settings.SetOverride(SettingKeys::AdsFillRate, "1.5");
    settings.SetOverride(SettingKeys::AdsVideoLength, "three");
    DravikTest::LogCapture log;
    const AdNetworkSettings read = AdNetworkSettings::FromSettings(settings);
    EXPECT_FLOAT_EQ(read.loadDelay, 0.5f);
    EXPECT_FLOAT_EQ(read.fillRate, AdNetworkSettings{}.fillRate);
    EXPECT_FLOAT_EQ(read.videoLength, AdNetworkSettings{}.videoLength);
    EXPECT_TRUE(log.Contains("Setting adsFillRate is out of range"));
}

}  // namespace
}  // namespace Engine
