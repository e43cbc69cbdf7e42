// The in-process ad network in the running app, driven by scripts as a player would: its cards
// over the game screen, their buttons, and the rewarded video's count-down.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/desktop/dravik_app.h"
#include "engine/backends/headless/script_runner.h"
#include "engine/base/log.h"
#include "engine/object/world.h"
#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/standins/ads/ads_sdk.h"
#include "engine/toolkit/localization/localization.h"
#include "engine/toolkit/widgets/text.h"
#include "support/temp_dir.h"
#include "ui/windows/ui_window_base.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::App {
namespace {

using Json = nlohmann::ordered_json;
namespace AdKind = Engine::AdKind;

const std::string KEY = "0123456789abcdef0123456789abcdef0123456789abcdef";

// Keeps the order of the callbacks as well as their number: a watched video reports finished and
// then closed, one closed early reports closed alone. The arguments of the finished callback are
// ignored.
class VideoRecorder : public Engine::RewardedVideoCallbacks {
public:
    std::vector<std::string> events;
    void OnRewardedVideoFinished(double, const std::string&) override { events.push_back("finished"); }
    void OnRewardedVideoClosed(bool finished) override {
        events.push_back(finished ? "closed watched" : "closed early");
    }
};

// Nothing runs until a test calls Open with the fill rate it needs; app and sdk are null before
// that.
class AdsScenario : public ::testing::Test {
protected:
    // The app with the ad network's settings; the game screen is up when it returns.
    void Open(const std::string& fillRate) {
        // The overrides go in before the app is made, so they hold from its start. With a load
        // delay of 1 s the tests wait 1.1 s for a fetch, and a video lasts 3 s.
        auto& settings = Engine::Settings::Current();
        settings.SetOverride(Engine::SettingKeys::AdsLoadDelay, "1");
        settings.SetOverride(Engine::SettingKeys::AdsFillRate, fillRate);
        settings.SetOverride(Engine::SettingKeys::AdsVideoLength, "3");
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        app = std::make_unique<DravikApp>(options);
        Engine::Log::SetConsoleEnabled(false);
        ASSERT_TRUE(app->OpenHeadless(out));
        // Time for the loading screen to give way to the game screen.
        Run("wait 0.5");
        // A first run opens the tutorial; these tests start on the bare game screen.
        UI::WindowsManager::Instance()->HideWindow(UI::WindowType::TUTORIAL);
        // The player data of a first run takes the system's language, Russian for most systems.
        Engine::Localization::Current().SetCurrentLanguage("English");
        sdk = Engine::AdsSdk::Current();
        ASSERT_NE(sdk, nullptr);
        // The callbacks and the banner's automatic fetching are set before Initialize, so that the
        // first round of loading already includes the banner.
        sdk->SetRewardedVideoCallbacks(recorder);
        sdk->SetAutoCache(AdKind::BANNER, true);
        sdk->Initialize(KEY, AdKind::INTERSTITIAL | AdKind::BANNER | AdKind::REWARDED_VIDEO, true);
    }
    ~AdsScenario() override {
        // The app is taken down first, while the console log is still off and the data folder
        // still points at dir. The root is global, so it is cleared here, before the member dir
        // goes away after this body.
        app.reset();
        Engine::Log::SetConsoleEnabled(true);
        Engine::DataFolder::SetCurrentRoot({});
    }
    void Run(const std::string& line) {
        std::string error;
        // A failed ASSERT leaves only this helper, not the test that called it, so the message
        // names the script line that failed.
        ASSERT_TRUE(app->script().Execute(line, error)) << line << ": " << error;
    }
    Json Ads() {
        // out gathers everything the script commands print, so it is emptied first to leave a
        // single JSON answer for the parser.
        out.str("");
        Run("state");
        return Json::parse(out.str())["ads"];
    }
    const Engine::GameObject* Shown(const std::string& name) { return app->world().FindObject(name); }

    DravikTest::TempDir dir;
    std::ostringstream out;
    std::unique_ptr<DravikApp> app;
    Engine::AdsSdk* sdk = nullptr;
    std::shared_ptr<VideoRecorder> recorder = std::make_shared<VideoRecorder>();
};

TEST_F(AdsScenario, AnInterstitialCoversEveryWindowAndClosesWithItsButton) {
    Open("1");
    EXPECT_EQ(Ads()["loaded"], Json::array()) << "nothing before the load delay";
    Run("wait 1.1");
    EXPECT_EQ(Ads()["loaded"], Json::parse(R"(["interstitial", "banner", "rewardedVideo"])"));

    // Replaces the window templates with one plain template, enough to have a window open beneath
    // the card.
    UI::WindowsManager::Instance()->windows = {
        {UI::WindowType::INFO, [](Engine::GameObject& parent) -> Engine::GameObject& {
             auto& window = parent.world().CreateObject("window", &parent);
             window.AddComponent<UI::SimplePopup>();
             return window;
         }}};
    UI::WindowsManager::Instance()->ShowWindow(UI::InfoData{});
    ASSERT_TRUE(sdk->Show(AdKind::INTERSTITIAL));
    Run("frames 1");
    EXPECT_EQ(Ads()["fullScreen"], "interstitial");
    ASSERT_NE(Shown("Interstitial"), nullptr);
    EXPECT_EQ(app->world().roots().back()->name(), "AdsOverlay")
        << "drawn over the game screen and its windows";

    // The card takes the pointer: the tool bar's menu button below it does nothing.
    Run("press OnMenuClick");
    EXPECT_EQ(UI::WindowsManager::Instance()->WindowsStack().size(), 1u);
    // The path names the card as well as the handler, so the button pressed is the card's own.
    Run("press Interstitial/OnCloseClick");
    EXPECT_EQ(Ads()["fullScreen"], nullptr);
    EXPECT_EQ(Shown("Interstitial"), nullptr);
}

TEST_F(AdsScenario, ARewardedVideoClosedEarlyGivesNothingAndOneWatchedGivesTheBonus) {
    Open("1");
    Run("wait 1.1");
    ASSERT_TRUE(sdk->Show(AdKind::REWARDED_VIDEO));
    // Half of the 3 s video: 1.5 s are left, with a little tolerance for the length of a frame,
    // and the count-down rounds up to whole seconds, 1.5 to 2.
    Run("wait 1.5");
    const Json playing = Ads();
    EXPECT_EQ(playing["fullScreen"], "rewardedVideo");
    EXPECT_NEAR(playing["videoLeft"].get<float>(), 1.5f, 0.05f);
    const auto* countdown = Shown("Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<Engine::Text>()->GetText(), "Bonus in 2 s");
    Run("press RewardedVideo/OnCloseClick");
    // A frame passes before the recorder is read, so that a callback delivered with the next
    // update is counted too.
    Run("frames 1");
    EXPECT_EQ(recorder->events, std::vector<std::string>{"closed early"});

    // The test makes no new request: the next video loads by itself, again after the delay of 1 s.
    Run("wait 1.1");
    ASSERT_TRUE(sdk->Show(AdKind::REWARDED_VIDEO)) << "the next video was fetched";
    // This runs past the 3 s length, so the count-down gives way to the finished mark and closing
    // now counts as watched.
    Run("wait 3.1");
    EXPECT_NE(Shown("Finished"), nullptr);
    EXPECT_EQ(Shown("Countdown"), nullptr);
    Run("press RewardedVideo/OnCloseClick");
    Run("frames 1");
    // The list is not cleared between the two videos, so the early close still leads it.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"closed early", "finished", "closed watched"}));
}

TEST_F(AdsScenario, WithoutFillNoAdvertisementIsEverAvailable) {
    Open("0");
    // Several load delays long, so that a later attempt would show up as well if it were filled.
    Run("wait 5");
    EXPECT_EQ(Ads()["loaded"], Json::array());
    EXPECT_FALSE(sdk->Show(AdKind::REWARDED_VIDEO));
    EXPECT_FALSE(sdk->Show(AdKind::BANNER));
    Run("frames 1");
    EXPECT_EQ(Shown("RewardedVideo"), nullptr);
}

TEST_F(AdsScenario, TheBannerSitsAtTheBottomScaledToTheScreen) {
    Open("1");
    Run("wait 1.1");
    ASSERT_TRUE(sdk->Show(AdKind::BANNER));
    Run("wait 0.5");
    EXPECT_EQ(Ads()["banner"], true);
    const Engine::GameObject* banner = Shown("Banner");
    ASSERT_NE(banner, nullptr);
    // Three 320 x 50 banners fit a 1080-pixel screen, in units where the screen is 800 wide.
    EXPECT_NEAR(banner->transform().SizeDelta().x, 711.1f, 0.1f);
    EXPECT_NEAR(banner->transform().SizeDelta().y, 111.1f, 0.1f);
    EXPECT_NEAR(banner->transform().WorldPosition().y, 0.0f, 0.01f) << "on the bottom edge";
    sdk->Hide(AdKind::BANNER);
    Run("frames 1");
    EXPECT_EQ(Shown("Banner"), nullptr);
}

}  // namespace
}  // namespace DravikGame::App
