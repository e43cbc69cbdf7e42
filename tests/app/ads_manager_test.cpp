// The ads manager's decisions: when the rate window is due and when an advertisement is shown, with
// the game paused while it is up.
#include <gtest/gtest.h>

#include "app/game_scenario.h"
#include "services/ads/base_ads_manager.h"
#include "services/promo/cross_promo_loader.h"

using namespace DravikGame;
using Json = nlohmann::ordered_json;

namespace {

// A manager whose advertising records what it is asked to show and can be ready or not.
class RecordingAds : public BaseAdsManager {
public:
    std::vector<std::string> shown;
    // The callback of the latest ShowAd, kept rather than run: a test calls it by hand to play the
    // moment the advertisement ends.
    std::function<void()> done;
    bool ready = true;

    // The type is noted before the answer is given, so a request refused with ready set to false
    // still adds an entry to shown.
    bool ShowAd(const std::string& type, std::function<void()> callback) override {
        shown.push_back(type);
        done = std::move(callback);
        return ready;
    }
};

struct AdsManager : DravikTest::GameScenario {
    AdsManager() {
        // Load() comes first because the component is created in the world of app. The pointer is
        // only borrowed, as the component belongs to the object in that world.
        Load();
        ads = &app->world().CreateObject("RecordingAds").AddComponent<RecordingAds>();
    }
    RecordingAds* ads = nullptr;
};

// The plain web variant, where the base manager itself serves.
struct PlainWebAds : DravikTest::GameScenario {
    PlainWebAds() : GameScenario(Variant::Web) { Load(); }
};

}  // namespace

// Each row sets the settings and counters, asks once, then compares the log, the window and the
// callback. Six runs with an interval of 3 are due since 6 divides evenly, seven are not, and five
// runs with -1 are due as well. Zero runs, an interval of 0 and an app already rated are expected
// not to be due.
TEST_F(AdsManager, TheRateWindowIsDueEveryRemindRatingRunsUntilTheAppIsRated) {
    ASSERT_TRUE(ready);
    struct Case {
        bool enabled;
        int runCount, remindRating;
        bool rated;
        bool due;
    };
    const Case cases[] = {
        {false, 6, 3, false, false}, {true, 0, 1, false, false}, {true, 6, 3, false, true},
        {true, 7, 3, false, false},  {true, 6, 0, false, false}, {true, 6, 3, true, false},
        {true, 5, -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runCount) + " runs, remind every " + std::to_string(c.remindRating));
        Data().RemoteSettings()->RateAppEnabled = c.enabled;
        Data().RemoteSettings()->RemindRating = c.remindRating;
        Data().RunCount = c.runCount;
        Data().IsAppRated = c.rated;
        // State hands over the log gathered since its last call, so this one drops older lines and
        // log[0] below comes from CheckRatePopup.
        State();
        int calls = 0;
        ads->CheckRatePopup([&calls] { ++calls; });
        const Json state = State();
        EXPECT_EQ(state["log"].empty(), !c.enabled) << "the disabled prompt writes nothing";
        if (c.enabled) {
            EXPECT_EQ(state["log"][0]["text"], "Game open: " + std::to_string(c.runCount) +
                                                   ", remind rating: " + std::to_string(c.remindRating) +
                                                   ", is app rated: " + (c.rated ? "True" : "False"));
        }
        // One of two things happens: the window opens and the callback is held back, or nothing
        // opens and the callback runs at once, so the caller can go on either way.
        EXPECT_EQ(IsOpen(WindowType::RATE), c.due);
        EXPECT_EQ(calls, c.due ? 0 : 1);
        if (c.due) {
            // Closing the window here also leaves none open for the next row.
            Run("press RATE/RateLater");
            EXPECT_EQ(calls, 1) << "the callback runs when the window closes";
        }
    }
}

TEST_F(AdsManager, AnAdvertisementWaitsForTheDelayAndPausesTheGameWhileItIsUp) {
    ASSERT_TRUE(ready);
    StartTwoPlayers();
    Data().RemoteSettings()->AdsDelay = 60;
    ads->TryToShowAd(false);
    EXPECT_TRUE(ads->shown.empty()) << "the delay has not passed";
    EXPECT_FALSE(Game().Session().IsPaused());

    Data().RemoteSettings()->AdsDelay = 0;
    struct Case {
        std::string adsType;
        std::string shown;
    };
    // Only the exact text "rewarded" asks for the rewarded video; the capital letter, an empty
    // text and "video" itself give the plain one.
    const Case cases[] = {
        {"rewarded", "rewardedVideo"}, {"Rewarded", "video"}, {"", "video"}, {"video", "video"}};
    for (const Case& c : cases) {
        Data().RemoteSettings()->AdsType = c.adsType;
        // Emptied for each row, so that a size of 1 proves a single request from this call.
        ads->shown.clear();
        ads->TryToShowAd(false);
        ASSERT_EQ(ads->shown.size(), 1u);
        EXPECT_EQ(ads->shown[0], c.shown) << c.adsType;
        EXPECT_TRUE(Game().Session().IsPaused());
        Run("wait 0.5");
        // The game stays paused until this callback runs; resuming and setting the advertisement
        // clock back to 0 both hang on it.
        ads->done();
        EXPECT_FALSE(Game().Session().IsPaused()) << "the game resumes when the advertisement is over";
        EXPECT_EQ(Game().CurrAdsTime(), 0.0f) << "and the delay starts again";
    }

    // When ShowAd answers false no callback is going to resume the game, so the pause must not be
    // left on.
    ads->ready = false;
    ads->TryToShowAd(false);
    EXPECT_FALSE(Game().Session().IsPaused()) << "nothing was shown";
}

TEST_F(AdsManager, APromotionDueEveryRunPerPromoGamesTakesThePlaceOfTheAdvertisement) {
    ASSERT_TRUE(ready);
    auto promo = std::make_shared<AppPromoInfo>();
    promo->Id = "other";
    promo->IsActive = true;
    promo->Lang = CrossPromoLoader::GetLangID();
    auto list = std::make_shared<AppPromoInfoContainer>();
    list->appsList.push_back(promo);
    // promoAppsInfos is static and outlives this test, so the previous list is kept here and put
    // back on the last line.
    const auto saved = std::exchange(CrossPromoLoader::promoAppsInfos, list);
    Data().RemoteSettings()->AdsDelay = 0;
    Data().RemoteSettings()->RunPerPromo = 2;
    struct Case {
        bool appPromo;
        int gamePlayed;
        bool promotion;
    };
    // With an interval of 2, 4 games divide evenly and give the promotion, while 5 leave a
    // remainder of 1 and give an advertisement. The third row has 4 games again but does not ask
    // for a promotion.
    const Case cases[] = {{true, 4, true}, {true, 5, false}, {false, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gamePlayed) + " games, promotion asked " + (c.appPromo ? "yes" : "no"));
        Data().GamePlayed = c.gamePlayed;
        ads->shown.clear();
        ads->TryToShowAd(c.appPromo);
        EXPECT_FALSE(IsOpen(WindowType::APP_PROMO)) << "the window waits a moment";
        Run("wait 0.05");
        EXPECT_EQ(IsOpen(WindowType::APP_PROMO), c.promotion);
        EXPECT_EQ(ads->shown.empty(), c.promotion) << "an advertisement only when no promotion is shown";
        // Whichever was shown is ended here: an open window or a paused game would spill over into
        // the next row.
        if (c.promotion) Windows().HideWindow(WindowType::APP_PROMO);
        if (!ads->shown.empty()) ads->done();
    }
    Data().RemoteSettings()->RunPerPromo = 0;
    Data().GamePlayed = 0;
    ads->TryToShowAd(true);
    Run("wait 0.05");
    EXPECT_TRUE(IsOpen(WindowType::APP_PROMO)) << "with no interval only before the first game";
    CrossPromoLoader::promoAppsInfos = saved;
}

TEST_F(PlainWebAds, TheBaseManagerShowsNothingAndIsGoneWhileTheAppQuits) {
    ASSERT_TRUE(ready);
    BaseAdsManager* base = BaseAdsManager::Instance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(IAdsManager::Instance(), base) << "the game reaches it through its interface";
    EXPECT_EQ(base->gameObject().name(), "AdsManager");
    EXPECT_FALSE(base->AdsScriptsLoaded());
    EXPECT_FALSE(base->IsVideoAdReady(BaseAdsManager::REWARDED_VIDEO));
    EXPECT_FALSE(base->ShowRewardedVideoDirectly([] {}));
    // Asking for advertisements does not turn them on here: the base manager still reports them as
    // disabled.
    base->SetAdsEnabled(true);
    EXPECT_FALSE(base->AdsEnabled());

    // The flag is static, so it is cleared again below for the tests that follow. While it is set,
    // Instance() gives null and writes a line; the State() in between empties the log so that this
    // line comes first.
    BaseAdsManager::isShuttingDown = true;
    State();
    EXPECT_EQ(BaseAdsManager::Instance(), nullptr);
    EXPECT_EQ(State()["log"][0]["text"], "Base ads manager is shutting down");
    BaseAdsManager::isShuttingDown = false;
}
