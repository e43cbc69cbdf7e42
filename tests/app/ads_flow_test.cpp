// The phone's advertising end to end: the ads manager over our ad network in the running app, the
// game paused and resumed around an advertisement, the banner, the second attempt and the store's
// bonuses for a watched video, and a video closed early or none to be had; and inside VK, the host
// page's advertisement rewarding once each.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/game_scenario.h"
#include "engine/platform/host/host_page.h"
#include "engine/platform/settings/settings.h"
#include "engine/standins/ads/ad_network.h"
#include "engine/toolkit/localization/localization.h"
#include "engine/toolkit/widgets/text.h"
#include "services/ads/ads_host.h"
#include "services/ads/mobile_ads_manager.h"
#include "ui/ads/ads_overlay.h"
#include "ui/windows/store/store_popup.h"

using namespace DravikGame;
using Json = nlohmann::ordered_json;

namespace {

// The ad network of the app that starts next: an answer `loadDelay` seconds after each request,
// with an advertisement as often as `fillRate` says; rewarded videos of three seconds.
void ConfigureAdNetwork(const std::string& fillRate, const std::string& loadDelay = "1") {
    auto& settings = Engine::Settings::Current();
    settings.SetOverride(Engine::SettingKeys::AdsLoadDelay, loadDelay);
    settings.SetOverride(Engine::SettingKeys::AdsFillRate, fillRate);
    settings.SetOverride(Engine::SettingKeys::AdsVideoLength, "3");
}

// Runs before the app of the fixture starts.
struct FilledAdNetwork {
    FilledAdNetwork() { ConfigureAdNetwork("1"); }
};

// FilledAdNetwork stands first among the bases because bases are constructed in the order they are
// listed: the network's settings have to be in place before GameScenario, which holds the app, is
// built. A test that needs other settings calls RestartWith.
class AdsFlow : FilledAdNetwork, public DravikTest::GameScenario {
protected:
    // Has to agree with the length set in ConfigureAdNetwork. Tests that want a video watched to
    // its end wait 0.2 s longer, 3.2 s in all.
    static constexpr float VIDEO_LENGTH = 3.0f;

    AdsFlow() { Settle(); }

    // The order matters: the settings act on the app that starts next, so they are written before
    // Restart, and the new app then has to be loaded and put into English again.
    void RestartWith(const std::string& fillRate, const std::string& loadDelay = "1") {
        ConfigureAdNetwork(fillRate, loadDelay);
        Restart();
        Settle();
    }

    // Looks the manager up at each call, so it still gives the right one after RestartWith. The
    // advertisements manager must be the mobile kind; the reference is not usable otherwise.
    MobileAdsManager& Manager() {
        auto* manager = dynamic_cast<MobileAdsManager*>(BaseAdsManager::Instance());
        EXPECT_NE(manager, nullptr) << "the phone has the mobile manager";
        return *manager;
    }
    Engine::AdNetwork& Network() { return *UI::CurrentAdNetwork(); }
    Json Ads() { return State()["ads"]; }
    // The advertisements are loaded one second after the start.
    void WaitForAds() { Run("wait 1"); }

    // Black (the first player) lines up four in the third column from the left; the result window
    // opens 2.25 s after the last disc.
    void WinATwoPlayerGame() {
        // Columns count from 0. Black has moves 1, 3, 5 and 7, all in column 2, and the other
        // player has the three between them in column 3, so the seventh disc makes the four.
        StartTwoPlayers();
        Play({2, 3, 2, 3, 2, 3, 2});
        // Stops on the first frame that has a window, so the caller sees it freshly opened. The
        // cap of 300 frames ends the loop when none comes, and the caller's check of TopWindow
        // then fails.
        for (int frame = 0; frame < 300 && TopWindow().empty(); ++frame)
            Run("frames 1");
    }
    void LoseToTheMaster() {
        StartVsComputer(3, true);
        PlayTheLeftmostColumnsUntilTheMasterWins();
    }
    std::vector<std::string> LogTexts(const Json& state) {
        std::vector<std::string> texts;
        for (const Json& line : state["log"])
            texts.push_back(line["text"]);
        return texts;
    }
    // The whole line has to match, not a part of it. This lets a message that ends in an empty
    // type name be told from the same message with a name after it.
    bool Logged(const Json& state, const std::string& text) {
        const auto texts = LogTexts(state);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

private:
    // The game screen is up; the texts in English whatever language a first run takes.
    void Settle() {
        Load();
        Engine::Localization::Current().SetCurrentLanguage("English");
    }
};

TEST_F(AdsFlow, TheNetworkIsSetUpOnceTheGameHasItsDataAndThePermissionAnswersAreLogged) {
    ASSERT_TRUE(ready);
    // One snapshot, taken before any time is run, serves both log checks at the end of the test.
    const Json state = State();
    EXPECT_TRUE(Manager().IsSdkInitialized());
    EXPECT_TRUE(Manager().AdsEnabled());
    // An assertion that stops the test, since the consent and the configuration checked below mean
    // nothing for a network that was not set up.
    ASSERT_TRUE(Network().IsInitialized());
    EXPECT_TRUE(Network().HasConsent());
    EXPECT_EQ(BaseAdsManager::appKey, Engine::HOUSE_ADS_APP_KEY);
    const Engine::AdNetworkConfig& config = Network().Config();
    EXPECT_EQ(config.logLevel, Engine::AdsLogLevel::Verbose);
    EXPECT_FALSE(config.locationPermissionCheck);
    EXPECT_FALSE(config.externalStoragePermissionCheck);
    EXPECT_TRUE(config.bannerAnimation);
    EXPECT_FALSE(config.tabletBanners);
    EXPECT_FALSE(config.bannerBackground);
    EXPECT_TRUE(config.muteVideosIfCallsMuted);
    EXPECT_TRUE(config.sharedInstance);
    EXPECT_TRUE(Logged(state, "--->> WRITE_EXTERNAL_STORAGE permission granted"));
    EXPECT_TRUE(Logged(state, "--->> ACCESS_COARSE_LOCATION permission granted"));
}

TEST_F(AdsFlow, AdvertisementsOfAnUnknownTypeOrNotYetLoadedAreNotShown) {
    ASSERT_TRUE(ready);
    EXPECT_FALSE(Manager().IsVideoAdReady("video")) << "nothing before the load delay";
    int runs = 0;
    // Made before anything is loaded. The callback must not be kept for later, which the last
    // check of `runs` confirms once videos have become available.
    EXPECT_FALSE(Manager().ShowAd("video", [&runs] { ++runs; }));
    EXPECT_TRUE(Logged(State(), "NOT READY"));

    WaitForAds();
    struct Case {
        std::string type;
        bool ready;
    };
    // Type names are matched exactly: "Video" with a capital and the empty name are refused and
    // logged, while the two known names are ready and log no complaint.
    for (const Case& c :
         {Case{"video", true}, Case{"rewardedVideo", true}, Case{"Video", false}, Case{"", false}}) {
        State();
        EXPECT_EQ(Manager().IsVideoAdReady(c.type), c.ready) << c.type;
        EXPECT_EQ(Logged(State(), "Ads incorrect type: " + c.type), !c.ready) << c.type;
    }
    // The video is loaded by now, as the cases above have shown, so only this switch can be what
    // refuses the next request.
    Manager().SetAdsEnabled(false);
    EXPECT_FALSE(Manager().ShowAd("video", [] {}));
    Run("frames 1");
    EXPECT_EQ(Ads()["fullScreen"], nullptr) << "nothing shows while advertising is off";
    EXPECT_EQ(runs, 0) << "a request that showed nothing never completes";
}

TEST_F(AdsFlow, ARewardedVideosRewardRunsOnceOnItsFirstClickOrWatchedEnd) {
    ASSERT_TRUE(ready);
    struct Case {
        std::string what;
        float playedSeconds;
        bool clicked;
        int rewards;
    };
    // In the second case the click comes after 1 s and another 3 s follow, 4 s in all for a
    // three-second video. Both the click and the watched end occur, yet the reward may run just
    // once.
    const Case cases[] = {
        {"closed early", 1.0f, false, 0},
        {"clicked, then watched", 1.0f, true, 1},
        {"watched", VIDEO_LENGTH + 0.2f, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before used up the loaded video, so each round gives the network its second to
        // load another.
        WaitForAds();
        int rewards = 0;
        ASSERT_TRUE(Manager().ShowRewardedVideoDirectly([&rewards] { ++rewards; }));
        Run("wait " + std::to_string(c.playedSeconds));
        if (c.clicked) {
            Network().ClickFullScreen();
            Run("wait " + std::to_string(VIDEO_LENGTH));
        }
        Run("press RewardedVideo/OnCloseClick");
        Run("frames 2");
        // Counted after the video is closed, so a reward given wrongly on closing would show up
        // here too.
        EXPECT_EQ(rewards, c.rewards);
    }
}

TEST_F(AdsFlow, OfTwoRewardedRequestsInARowOnlyTheSecondCanBeRewarded) {
    ASSERT_TRUE(ready);
    WaitForAds();
    int first = 0, second = 0;
    ASSERT_TRUE(Manager().ShowRewardedVideoDirectly([&first] { ++first; }));
    // The call returns false, yet its callback takes the place of the first one. When the video
    // already on screen plays to its end, it is `second` that runs and `first` that is lost.
    EXPECT_FALSE(Manager().ShowRewardedVideoDirectly([&second] { ++second; }))
        << "the one video is on screen";
    Run("wait " + std::to_string(VIDEO_LENGTH + 0.2f));
    Run("press RewardedVideo/OnCloseClick");
    Run("frames 2");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsFlow, TheBannerComesThreeSecondsAfterTheStartAndTheScreenKeepsItsSpaceFree) {
    ASSERT_TRUE(ready);
    int raised = 0;
    // Counts how often the manager raises the event: once when the banner appears, and still once
    // after HideBanner.
    Manager().OnShowHideBanner.AddListener([&raised] { ++raised; });
    Run("wait 2.2");
    EXPECT_EQ(Ads()["banner"], false) << "loaded, but not looked for before 3 s";
    EXPECT_FALSE(Game().Screen().adsBottomBar->activeSelf());
    // The waits come to 2.7 s, less than the three seconds, as part of that time has already gone
    // by when the test body begins.
    Run("wait 0.5");
    EXPECT_EQ(Ads()["banner"], true);
    EXPECT_TRUE(Manager().IsBannerShown());
    EXPECT_TRUE(Game().Screen().adsBottomBar->activeSelf());
    EXPECT_EQ(raised, 1);

    Manager().HideBanner();
    Run("frames 1");
    EXPECT_EQ(Ads()["banner"], false);
    EXPECT_FALSE(Manager().IsBannerShown());
    // The bar on the game screen follows the banner in both directions, so hiding the banner gives
    // its space back.
    EXPECT_FALSE(Game().Screen().adsBottomBar->activeSelf());
    EXPECT_EQ(raised, 1) << "hiding raises nothing";
}

TEST_F(AdsFlow, AScreenOpenedBeforeTheBannerKeepsItsRoomAndDoesNotJumpWhenItComes) {
    ASSERT_TRUE(ready);
    // Early enough that the banner has not been looked for, so the window below is laid out with
    // none on screen.
    Run("wait 0.5");
    // The manager refuses to show a type that is already open, so a tutorial left from the start
    // is closed first. If none is open, this does nothing.
    Windows().HideWindow(WindowType::TUTORIAL);
    Windows().ShowWindow(UI::TutorialData{});
    Run("frames 2");
    ASSERT_FALSE(Manager().IsBannerShown());
    // "Content" is the layer that the tutorial's template puts between the window and its card.
    // The lower edge of this layer is what moves to make room for the banner.
    Engine::GameObject* content = Windows().OpenedWindows().at(WindowType::TUTORIAL)->FindChild("Content");
    ASSERT_NE(content, nullptr);
    const float before = content->transform().offsetMin.y;
    EXPECT_GT(before, 0) << "the banner's room is kept from the first frame";
    Run("wait 3");
    ASSERT_TRUE(Manager().IsBannerShown());
    // An exact comparison is meant: even a small shift on the banner's arrival would be a visible
    // jump.
    EXPECT_EQ(content->transform().offsetMin.y, before) << "nothing moves when the banner comes";
}

TEST_F(AdsFlow, ABannerThatLoadsLateIsLookedForEverySecondUntilAdvertisingIsTurnedOff) {
    struct Case {
        bool turnedOff;
        bool shown;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.turnedOff ? "turned off" : "left on");
        // The banner arrives 5 s after the start, two looks after the first.
        RestartWith("1", "5");
        ASSERT_TRUE(ready);
        // By now the first look has found no banner, and the load is still under way. Turning
        // advertising off in this gap has to end the repeated looks, while the other case goes on
        // to find the banner.
        Run("wait 3.5");
        if (c.turnedOff) Manager().SetAdsEnabled(false);
        Run("wait 2.5");
        // Loaded in both cases, so a missing banner in the second comes from the switch and not
        // from the network.
        EXPECT_TRUE(Network().IsLoaded(Engine::AdKind::BANNER));
        EXPECT_EQ(Ads()["banner"], c.shown);
        EXPECT_EQ(Game().Screen().adsBottomBar->activeSelf(), c.shown);
    }
}

TEST_F(AdsFlow, AnInterstitialComesAtTheEndOfAGameOnlyAfterTheAdvertisementDelay) {
    ASSERT_TRUE(ready);
    WaitForAds();
    // The delay is in seconds, and 600 is far more than the app has run, so this game's end must
    // pass without an interstitial.
    Data().RemoteSettings()->AdsDelay = 600;
    WinATwoPlayerGame();
    ASSERT_EQ(TopWindow(), "RES_HUMAN");
    EXPECT_EQ(Ads()["fullScreen"], nullptr) << "ten minutes have not passed";
    Run("press RES_HUMAN/OnCloseButtonClick");

    Data().RemoteSettings()->AdsDelay = 5;
    // Even if the count stood at zero here, five more seconds would reach the new delay, before
    // the time the second game takes.
    Run("wait 5");
    WinATwoPlayerGame();
    ASSERT_EQ(TopWindow(), "RES_HUMAN");
    EXPECT_EQ(Ads()["fullScreen"], "interstitial") << "over the result window";
    EXPECT_TRUE(Game().Session().IsPaused()) << "held while it comes up";
    // An interstitial completes as soon as it is on screen (the frame after): the game is not held
    // any longer, and the delay counts again from then.
    Run("frames 2");
    EXPECT_FALSE(Game().Session().IsPaused());
    // Read while the interstitial is still open, which shows that the count restarts on its
    // completion and does not wait for the player to close it.
    EXPECT_LT(Game().CurrAdsTime(), 1.0f);
    Run("press Interstitial/OnCloseClick");
    EXPECT_EQ(Ads()["fullScreen"], nullptr);
    EXPECT_EQ(TopWindow(), "RES_HUMAN");
}

TEST_F(AdsFlow, ARewardedAdvertisementHoldsTheGameUntilItIsWatched) {
    ASSERT_TRUE(ready);
    WaitForAds();
    // With no delay the request below is due at once, without waiting for time to pass or for a
    // game to end.
    Data().RemoteSettings()->AdsDelay = 0;
    Data().RemoteSettings()->AdsType = "rewarded";
    StartTwoPlayers();
    Play({3});
    ASSERT_TRUE(WaitForTurn());
    Manager().TryToShowAd(false);
    EXPECT_TRUE(Game().Session().IsPaused());
    // After Black's single disc it is the second player's turn, so this is the clock that would
    // run on if the pause failed.
    const float clock = Game().Session().PlayerTwoGameTime();
    Run("wait 2");
    EXPECT_EQ(Ads()["fullScreen"], "rewardedVideo");
    EXPECT_TRUE(Game().Session().IsPaused()) << "still held while the video plays";
    EXPECT_EQ(Game().Session().PlayerTwoGameTime(), clock) << "the clocks stand still";

    // Together with the 2 s before, this makes 3.2 s and passes the end of the video. The game
    // resumes at that point, while the video still waits to be closed.
    Run("wait 1.2");
    EXPECT_FALSE(Game().Session().IsPaused()) << "watched to its end";
    EXPECT_LT(Game().CurrAdsTime(), 0.5f) << "the delay counts again";
    Run("press RewardedVideo/OnCloseClick");
    Run("wait 1");
    // The clock moves again, so the session has really resumed and not just dropped its paused
    // flag.
    EXPECT_GT(Game().Session().PlayerTwoGameTime(), clock);
}

TEST_F(AdsFlow, TheSecondAttemptComesOnlyWithAVideoWatchedToItsEnd) {
    struct Case {
        float watchedSeconds;
        bool secondAttempt;
    };
    for (const Case& c : {Case{1.0f, false}, Case{VIDEO_LENGTH + 0.2f, true}}) {
        SCOPED_TRACE(std::to_string(c.watchedSeconds) + " s watched");
        // Each case gets a new app, because a granted second attempt changes the game that the
        // next case would start from. Playing the lost game also leaves the network time to load
        // the video.
        RestartWith("1");
        ASSERT_TRUE(ready);
        LoseToTheMaster();
        // Taken before the attempt, as the board to compare with: unchanged after an early close,
        // two discs fewer after a full video.
        const int discs = Discs();
        const Engine::GameObject* caption = app->world().FindObject("OnAttemptClick")->FindChild("Caption");
        EXPECT_EQ(caption->GetComponent<Engine::Text>()->GetText(), "Try again: 15 s video")
            << "it says its cost";
        Run("press RES_LOSE_VS_AI/OnAttemptClick");
        Run("frames 1");
        EXPECT_EQ(Ads()["fullScreen"], "rewardedVideo");
        Run("wait " + std::to_string(c.watchedSeconds));
        Run("press RewardedVideo/OnCloseClick");
        Run("frames 2");
        EXPECT_EQ(Ads()["fullScreen"], nullptr);
        if (c.secondAttempt) {
            EXPECT_EQ(TopWindow(), "");
            // One disc of each side goes, the computer's winning one and the player's move before
            // it, so the player is to move again.
            EXPECT_EQ(Discs(), discs - 2) << "the last two moves are taken back";
            EXPECT_TRUE(Game().Session().IsRunning());
        } else {
            EXPECT_EQ(TopWindow(), "RES_LOSE_VS_AI") << "closed early: nothing changes";
            EXPECT_EQ(Discs(), discs);
        }
    }
}

TEST_F(AdsFlow, WithNoVideoToBeHadTheLossOffersNoSecondAttempt) {
    // A fill rate of zero means that the network answers each request without an advertisement.
    RestartWith("0");
    ASSERT_TRUE(ready);
    // Longer than the one-second answer delay, so the network has already said no by the time the
    // game is lost and is not merely still loading.
    Run("wait 2");
    LoseToTheMaster();
    const auto* attempt = app->world().FindObject("OnAttemptClick");
    // A button that was never made and one that is hidden both count as no offer.
    EXPECT_TRUE(attempt == nullptr || !attempt->activeInHierarchy());
    EXPECT_FALSE(Manager().ShowRewardedVideoDirectly([] {}));
    Run("frames 1");
    EXPECT_EQ(Ads()["fullScreen"], nullptr);
}

// The store window over the game screen.
class StoreFlow : public AdsFlow {
protected:
    UI::StorePopup& Store() {
        // Finds the window by the name the manager gives it, its type's name, so the store has to
        // be open when this is called.
        auto* store = app->world().FindObject("STORE")->GetComponent<UI::StorePopup>();
        EXPECT_NE(store, nullptr);
        return *store;
    }
    std::string Label(const std::string& name) {
        const Engine::GameObject* label = app->world().FindObject(name);
        return label ? label->GetComponent<Engine::Text>()->GetText() : "<none>";
    }
    std::string Description() {
        Engine::GameObject* text = app->world().FindObject("STORE")->FindInChildren("Text");
        return text ? text->GetComponent<Engine::Text>()->GetText() : "<none>";
    }
    // Collects the parameters of each event with this name, so the size tells how often it was
    // sent and the entries tell with what.
    std::vector<Json> Analytics(const Json& state, const std::string& name) {
        std::vector<Json> found;
        for (const Json& event : state["analytics"])
            if (event["name"] == name) found.push_back(event["params"]);
        return found;
    }
};

TEST_F(StoreFlow, TheVideoButtonsFollowTheRewardedVideosReadiness) {
    ASSERT_TRUE(ready);
    Run("press OnStoreClick");
    ASSERT_EQ(TopWindow(), "STORE");
    EXPECT_EQ(Label("HintCount"), "Hints: 3");
    EXPECT_EQ(Label("RevertCount"), "Undos: 3");
    Run("frames 3");
    EXPECT_FALSE(Store().VideoButtonsEnabled()) << "no video before the load delay";
    EXPECT_EQ(Description(), "The buttons stay grey until a video is ready.") << "the greyed buttons say why";
    // The video is loaded a second after the start; the buttons follow within one step of 1/30 s.
    Run("wait 1");
    Run("frames 3");
    EXPECT_TRUE(Store().VideoButtonsEnabled());
    EXPECT_EQ(Description(), "Watch a short video to get a bonus.");
    Run("press STORE/OnFreeHintButtonClick");
    Run("frames 3");
    EXPECT_FALSE(Store().VideoButtonsEnabled()) << "the video was taken; the next one is loading";
    EXPECT_EQ(Description(), "The buttons stay grey until a video is ready.");
}

TEST_F(StoreFlow, AWatchedVideoGivesOneMoreHintOrUndoAndAVideoClosedEarlyNothing) {
    ASSERT_TRUE(ready);
    // The counts the store started with, and what each video should have made of them.
    int hints = Data().HintCount, reverts = Data().RevertCount;
    ASSERT_EQ(hints, 3);
    struct Case {
        std::string button;
        float watchedSeconds;
        int hintGain, revertGain;
        std::string event;
    };
    const Case cases[] = {
        {"OnFreeHintButtonClick", VIDEO_LENGTH + 0.2f, 1, 0, "free_hint_android"},
        {"OnFreeRevertButtonClick", VIDEO_LENGTH + 0.2f, 0, 1, "free_cancel_android"},
        {"OnFreeHintButtonClick", 1.0f, 0, 0, "free_hint_android"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + " watched " + std::to_string(c.watchedSeconds) + " s");
        // The next video is loaded a second after the last one was taken.
        WaitForAds();
        Run("press OnStoreClick");
        Run("frames 3");
        // The result is dropped on purpose. Reading the state clears the events gathered so far;
        // without this the third case would still find the "free_hint_android" of the first and
        // fail its count of zero.
        State();
        Run("press STORE/" + c.button);
        Run("wait " + std::to_string(c.watchedSeconds));
        Run("press RewardedVideo/OnCloseClick");
        Run("frames 2");
        // A single snapshot for both analytics checks, since another reading would come back
        // without these events.
        const Json state = State();
        hints += c.hintGain;
        reverts += c.revertGain;
        EXPECT_EQ(Data().HintCount, hints);
        EXPECT_EQ(Data().RevertCount, reverts);
        EXPECT_EQ(Label("HintCount"), "Hints: " + std::to_string(hints));
        EXPECT_EQ(Label("RevertCount"), "Undos: " + std::to_string(reverts));
        EXPECT_EQ(Game().Screen().hintCountText->GetText(), std::to_string(hints)) << "beside the board";
        EXPECT_EQ(Game().Screen().revertCountText->GetText(), std::to_string(reverts));
        const bool rewarded = c.hintGain + c.revertGain > 0;
        EXPECT_EQ(Analytics(state, c.event).size(), rewarded ? 1u : 0u);
        if (rewarded) {
            EXPECT_EQ(Analytics(state, c.event)[0], Json({{"success", true}}));
        }
        // The store must be closed before the next round, as the manager refuses to open a type
        // that is still open.
        Run("press STORE/OnCloseButtonClick");
        EXPECT_EQ(TopWindow(), "");
    }
    // The counts were saved: the next start has them.
    RestartWith("1");
    EXPECT_EQ(Data().HintCount, hints);
    EXPECT_EQ(Data().RevertCount, reverts);
}

TEST_F(StoreFlow, APressWithoutAReadyVideoIsLoggedAndChangesNothing) {
    RestartWith("0");
    ASSERT_TRUE(ready);
    Run("wait 2");
    Run("press OnStoreClick");
    Run("frames 3");
    EXPECT_FALSE(Store().VideoButtonsEnabled());
    State();
    // Calls the handler directly, because the button is disabled here and a press might not reach
    // it. The handler has to cope with a missing video by itself.
    Store().OnFreeHintButtonClick();
    // Kept in a variable and read before Ads(), which takes a state of its own.
    const Json state = State();
    EXPECT_TRUE(Logged(state, "Store popup: Show video not ready"));
    EXPECT_EQ(Ads()["fullScreen"], nullptr);
    EXPECT_EQ(Data().HintCount, 3);
}

}  // namespace

namespace {

// Inside VK the host page shows the advertisement and reports on it by calling the ads manager,
// once or more for one advertisement: "0" when the player was shown it, "1" when it played out.
class VkPageStandIn : public AdsHost {
public:
    // What the page reports for each advertisement asked for, in order.
    std::vector<std::vector<std::string>> reports;

    // The callback passed in is ignored: this page reports only through messages to the ads
    // manager, so the reward has to come from OnVideoCompleted.
    void CallShowRewardedAd(std::function<void()>) override {
        // Each request uses up the next entry. One request more than the test planned throws here
        // and does not pass unnoticed.
        const std::vector<std::string> these = reports.at(asked_++);
        for (const std::string& report : these)
            Engine::HostPage::Current().Post({"AdsManager", "OnVideoCompleted", report});
    }
    bool CallIsAdsScriptsLoaded() override { return true; }

private:
    std::size_t asked_ = 0;
};

struct VkAdvertisements : DravikTest::GameScenario {
    VkAdvertisements() : GameScenario(Variant::VK) {}
    // The page is a member of this fixture and is destroyed right after this body, so the global
    // pointer to it is cleared first.
    ~VkAdvertisements() override { AdsHost::SetCurrent(nullptr); }
    VkPageStandIn page;
};

}  // namespace

TEST_F(VkAdvertisements, EveryWatchedAdvertisementGivesItsHintOnce) {
    ASSERT_TRUE(ready);
    // Without a profile from the page the data wait runs out and a fresh player goes on.
    Run("wait 33");
    // Closed through the manager, since a first-run tutorial has no close button before its last
    // page.
    Windows().HideWindow(UI::WindowType::TUTORIAL);
    Run("press INFO/OnCloseButtonClick");
    // Set before the message is posted, so that whatever the check asks of the host reaches this
    // page.
    AdsHost::SetCurrent(&page);
    Engine::HostPage::Current().Post({"AdsManager", "CheckJsScriptsLoaded", ""});
    Run("frames 1");
    // The first advertisement is reported shown and then played out; each later one once, in
    // either way.
    page.reports = {{"0", "1"}, {"1"}, {"0"}, {"1", "1"}};
    // The starting count is read and not assumed; each advertisement then has to raise it by one.
    int hints = Data().HintCount;
    for (std::size_t ad = 0; ad < page.reports.size(); ++ad) {
        SCOPED_TRACE("advertisement " + std::to_string(ad + 1));
        Run("press OnStoreClick");
        ASSERT_EQ(TopWindow(), "STORE");
        Run("press STORE/OnFreeHintButtonClick");
        Run("frames 2");
        // The first and the last advertisement send two reports each, yet each gives a single
        // hint: six reports in all raise the count by four. A report of either kind is enough, as
        // the second and third show.
        EXPECT_EQ(Data().HintCount, ++hints);
        Run("press STORE/OnCloseButtonClick");
    }
}
