// The ads managers of the web variants inside a social network, against a host page of the test's
// own, and the choice of manager for each variant.
#include "services/ads/web_ads_manager.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "model/data/gdata.h"
#include "services/ads/mobile_ads_manager.h"
#include "ui/windows/messages/message_templates.h"
#include "ui/windows/window_fixture.h"

namespace DravikGame {
namespace {

// A host page that records what it is asked and answers as the test says.
class FakeHost : public AdsHost {
public:
    bool scriptsLoaded = true;
    int shown = 0;
    std::function<void()> onError;

    void CallShowRewardedAd(std::function<void()> error) override {
        ++shown;
        // The handler is kept, not run, so a test can report the error at a moment of its choice.
        onError = std::move(error);
    }
    bool CallIsAdsScriptsLoaded() override { return scriptsLoaded; }
};

// Sets up the INFO window, where the message about missing advertisements appears, and makes the
// fake host the current one. The manager, the host and the GData flags are static state, so the
// destructor puts them back for the next test.
class WebAds : public DravikTest::WindowTest {
protected:
    WebAds() : WindowTest({{UI::WindowType::INFO, UI::InfoPopupTemplate}}) {
        BaseAdsManager::ResetStatics();
        // Members are built before this body runs, so the address of host is valid here.
        AdsHost::SetCurrent(&host);
        // The browser build: the device is no phone.
        Engine::Device::Current().SetMobilePlatform(false);
    }
    ~WebAds() override {
        AdsHost::SetCurrent(nullptr);
        BaseAdsManager::ResetStatics();
        GData::isVK = GData::isOK = false;
    }
    // The manager the variant gets.
    template <class Manager>
    Manager& Create(bool vk, bool ok) {
        // The flags must be set before Instance is called, because the type of manager it creates
        // depends on them.
        GData::isVK = vk;
        GData::isOK = ok;
        auto* ads = dynamic_cast<Manager*>(BaseAdsManager::Instance());
        EXPECT_NE(ads, nullptr);
        return *ads;
    }
    // The "no_ads" message is up, at its size.
    bool NoAdsShown() {
        const auto* cfg = manager->OpenedConfig(UI::WindowType::INFO);
        if (!cfg) return false;
        const UI::InfoData& info = cfg->Get<UI::InfoData>();
        return info.text == "no_ads" && info.width == 1000 && info.height == 400;
    }

    FakeHost host;
};

TEST_F(WebAds, EachVariantGetsItsManager) {
    struct Case {
        bool mobile, vk, ok;
        // A reference, since std::type_info cannot be copied.
        const std::type_info& manager;
    };
    const Case cases[] = {{true, false, false, typeid(MobileAdsManager)},
                          {false, true, false, typeid(VKAdsManager)},
                          {false, false, true, typeid(OKAdsManager)},
                          {false, false, false, typeid(BaseAdsManager)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manager.name());
        // Each case needs a new manager, so the one of the case before is dropped before the
        // device and the flags change.
        BaseAdsManager::ResetStatics();
        Engine::Device::Current().SetMobilePlatform(c.mobile);
        GData::isVK = c.vk;
        GData::isOK = c.ok;
        BaseAdsManager* created = BaseAdsManager::Instance();
        ASSERT_NE(created, nullptr);
        // typeid on the object gives its exact type, so a derived manager would not pass for
        // BaseAdsManager in the last case.
        EXPECT_EQ(typeid(*created), c.manager);
        EXPECT_EQ(created->gameObject().name(), "AdsManager");
    }
}

TEST_F(WebAds, AdvertisementsWaitForTheHostsScriptsAndAreAlwaysTheRewardedOne) {
    auto& ads = Create<VKAdsManager>(true, false);
    EXPECT_TRUE(ads.AdsEnabled());
    // Switching advertisements off has no effect on this manager.
    ads.SetAdsEnabled(false);
    EXPECT_TRUE(ads.AdsEnabled()) << "the host decides";
    EXPECT_TRUE(ads.IsVideoAdReady("video"));

    host.scriptsLoaded = false;
    // The manager keeps the answer it got from the host, so a change of scriptsLoaded shows only
    // after the next check.
    ads.CheckJsScriptsLoaded();
    EXPECT_FALSE(ads.AdsScriptsLoaded());
    // ShowAd refuses while the scripts are missing and does not reach the host, whereas
    // ShowRewardedVideoDirectly asks the host regardless.
    EXPECT_FALSE(ads.ShowAd("video", [] {}));
    EXPECT_EQ(host.shown, 0);
    EXPECT_TRUE(ads.ShowRewardedVideoDirectly([] {})) << "the store and the second attempt ask directly";
    EXPECT_EQ(host.shown, 1);

    host.scriptsLoaded = true;
    // The host page calls methods by name; true means that the name was known.
    EXPECT_TRUE(ads.OnHostMessage("CheckJsScriptsLoaded", ""));
    EXPECT_TRUE(ads.AdsScriptsLoaded());
    EXPECT_TRUE(ads.ShowAd("video", [] {}));
    EXPECT_EQ(host.shown, 2);
}

// The expected totals run on across the advertisements, so a reward left over from an earlier
// request, or one paid twice, shifts the later numbers.
TEST_F(WebAds, EachVkAdvertisementRewardsOnceWhateverTheEarlierOnesReported) {
    auto& ads = Create<VKAdsManager>(true, false);
    int rewards = 0;
    auto request = [&] { ads.ShowRewardedVideoDirectly([&rewards] { ++rewards; }); };
    struct Ad {
        // The reports the host sends for one advertisement, in order.
        std::vector<std::string> reports;
        // The total of rewards since the start of the test, not those of this advertisement alone.
        int rewards;
    };
    // A report that is no number is ignored; a click (0) and then a watched report reward once.
    const Ad ads_[] = {{{"1"}, 1}, {{"watched"}, 1}, {{"0", "1"}, 2},
                       {{"1"}, 3}, {{"0"}, 4},       {{"1", "1"}, 5}};
    for (const Ad& ad : ads_) {
        request();
        for (const std::string& report : ad.reports) {
            SCOPED_TRACE(report);
            EXPECT_TRUE(ads.OnHostMessage("OnVideoCompleted", report));
        }
        EXPECT_EQ(rewards, ad.rewards) << "after " << ad.reports.size() << " report(s)";
    }
    request();
    // A click alone already pays the sixth reward; the two reports after it find nothing left to
    // pay.
    ads.OnVideoCompleted(0);
    EXPECT_TRUE(ads.isClicked);
    ads.OnVideoCompleted(1);
    ads.OnVideoCompleted(0);
    EXPECT_EQ(rewards, 6) << "the reward runs once per request";
}

TEST_F(WebAds, OkRewardsACompletedVideoAndTellsOfNoAdvertisement) {
    auto& ads = Create<OKAdsManager>(false, true);
    int rewards = 0;
    ads.ShowRewardedVideoDirectly([&rewards] { ++rewards; });
    EXPECT_TRUE(ads.OnHostMessage("OnVideoCompleted", ""));
    // The second report comes without a new request, so the total stays at 1.
    ads.OnVideoCompleted();
    EXPECT_EQ(rewards, 1);

    ads.ShowRewardedVideoDirectly([&rewards] { ++rewards; });
    ASSERT_TRUE(host.onError);
    // The host reports that it has no advertisement: the player gets the message a frame later,
    // and the pending reward is not paid.
    host.onError();
    Frames(1);
    EXPECT_TRUE(NoAdsShown());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads.OnHostMessage("NoSuchMethod", ""));
}

TEST_F(WebAds, WithoutAHostPageThereIsNoAdvertisement) {
    // This undoes the fixture's choice of host before the manager is created.
    AdsHost::SetCurrent(nullptr);
    auto& ads = Create<OKAdsManager>(false, true);
    ads.CheckJsScriptsLoaded();
    EXPECT_FALSE(ads.AdsScriptsLoaded());
    // The request returns true even without a host; the failure shows only as the "no_ads"
    // message.
    EXPECT_TRUE(ads.ShowRewardedVideoDirectly([] {}));
    Frames(1);
    EXPECT_TRUE(NoAdsShown());
}

}  // namespace
}  // namespace DravikGame
