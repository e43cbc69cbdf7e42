// The tutorial and the about window in the running game: the first run's tutorial with the back
// key, buttons and swipes in both layouts, and the maker's site opened through the device.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_scenario.h"
#include "engine/backends/sdl/desktop_device.h"
#include "ui/windows/tutorial/tutorial_screen.h"

using namespace DravikGame;

namespace {

// Runs in both layouts. The helpers find the tutorial with at(), which throws once the window is
// closed, so they may be called only while it is open.
class FirstRunTutorial : public DravikTest::GameScenario, public ::testing::WithParamInterface<App::Variant> {
protected:
    FirstRunTutorial() : GameScenario(GetParam(), Start::FirstRun) {}

    // Pages count from 1: two swipes from the start lead to 3.
    int Page() {
        Engine::GameObject* window = Windows().OpenedWindows().at(WindowType::TUTORIAL).get();
        return window->GetComponent<UI::TutorialScreen>()->CurrPage();
    }
    // A missing part and a hidden one both give false; a part under a hidden parent counts as
    // hidden.
    bool Shown(const std::string& name) {
        Engine::GameObject* part = Windows().OpenedWindows().at(WindowType::TUTORIAL)->FindInChildren(name);
        return part && part->activeInHierarchy();
    }
    // A quick drag across the middle of the card, `dx` units to the right (to the left when
    // negative), in the script's top-left coordinates.
    void Swipe(float dx) {
        Engine::GameObject* card = Windows().OpenedWindows().at(WindowType::TUTORIAL)->FindInChildren("Card");
        const Engine::Vector2 centre = card->transform().LocalToWorld(card->transform().GetRect().center());
        // The canvas measures y from the bottom and the script from the top: on a canvas 1000
        // high, a centre at 300 becomes 700.
        const float y = app->world().referenceSize.y - centre.y;
        // The path is centred on the card: -500 starts 250 to the right of the centre and ends 250
        // to the left.
        Run("drag " + std::to_string(centre.x - dx / 2) + " " + std::to_string(y) + " " +
            std::to_string(centre.x + dx / 2) + " " + std::to_string(y) + " 0.2");
    }
};

}  // namespace

TEST_P(FirstRunTutorial, OnlyTheLastPagesButtonLeadsToTheGame) {
    ASSERT_TRUE(ready);
    Load();
    ASSERT_EQ(TopWindow(), "TUTORIAL");
    EXPECT_FALSE(Shown("OnCloseButtonClick"));
    Run("key escape");
    EXPECT_EQ(TopWindow(), "TUTORIAL") << "the back key neither closes it";
    EXPECT_FALSE(app->script().Quit()) << "nor quits the game";

    Swipe(-500);
    Swipe(-500);
    EXPECT_EQ(Page(), 3);
    Swipe(500);
    EXPECT_EQ(Page(), 2);
    // Three presses go from page 2 to 5 and the swipe to 6, so buttons and swipes are seen to move
    // the same page counter.
    Run("press TUTORIAL/OnNextButtonClick");
    Run("press TUTORIAL/OnNextButtonClick");
    Run("press TUTORIAL/OnNextButtonClick");
    Swipe(-500);
    ASSERT_EQ(Page(), 6);
    EXPECT_TRUE(Shown("CloseButtonDup"));
    EXPECT_FALSE(Shown("OnNextButtonClick"));
    Swipe(-500);
    EXPECT_EQ(Page(), 6) << "there is no page after the last";

    Run("press TUTORIAL/OnPrevButtonClick");
    EXPECT_FALSE(Shown("CloseButtonDup")) << "leaving the last page hides its way out again";
    // Tried once more on page 5, after the last page has been seen: having been there does not let
    // the back key out.
    Run("key escape");
    EXPECT_EQ(TopWindow(), "TUTORIAL");
    Swipe(-500);
    Run("press TUTORIAL/CloseButtonDup");
    EXPECT_EQ(TopWindow(), "");
    Run("wait 0.3");
    Run("press OnMenuClick");
    EXPECT_EQ(TopWindow(), "MENU") << "the game is free to play";
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, FirstRunTutorial,
                         ::testing::Values(App::Variant::Mobile, App::Variant::Web), [](const auto& test) {
                             return test.param == App::Variant::Mobile ? "Portrait" : "Landscape";
                         });

namespace {

struct PhoneFirstRun : DravikTest::GameScenario {
    PhoneFirstRun() : GameScenario(Variant::Mobile, Start::FirstRun) {}

    // The lowest point of the object on the canvas, or its highest.
    static float Edge(Engine::GameObject& object, bool top) {
        // The rectangle is in the object's own coordinates with y growing upwards; taking the
        // point to the canvas makes objects under different parents comparable.
        const Engine::Rect rect = object.transform().GetRect();
        return object.transform().LocalToWorld({rect.x, top ? rect.yMax() : rect.y}).y;
    }
};

}  // namespace

TEST_F(PhoneFirstRun, TheTutorialMovesUpWhenTheBannerComes) {
    ASSERT_TRUE(ready);
    Load();
    ASSERT_EQ(TopWindow(), "TUTORIAL");
    // The state is read anew before each wait, and the loop ends as soon as the banner is up,
    // after ten seconds at the latest.
    for (int second = 0; second < 10 && !State()["ads"]["banner"].get<bool>(); ++second)
        Run("wait 1");
    ASSERT_TRUE(State()["ads"]["banner"].get<bool>()) << "the ad network shows its banner";
    Run("wait 1");
    Engine::GameObject* window = Windows().OpenedWindows().at(WindowType::TUTORIAL).get();
    Engine::GameObject* card = window->FindInChildren("Card");
    Engine::GameObject* strip = window->FindInChildren("AdsDummy");
    Engine::GameObject* banner = app->world().FindObject("AdsOverlay")->FindInChildren("Banner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(strip->activeInHierarchy()) << "the banner's strip is kept free";
    // With y growing upwards, the card's lower edge must not lie below the strip's top. Together
    // with the next check this puts the card clear of the banner: card, then strip, then banner,
    // from the highest down.
    EXPECT_GE(Edge(*card, false), Edge(*strip, true));
    EXPECT_GE(Edge(*strip, true), Edge(*banner, true)) << "the strip covers the banner";
}

namespace {

struct AboutScenario : DravikTest::GameScenario {};

}  // namespace

TEST_F(AboutScenario, TheSiteOpensThroughTheDevicesOpenAddressService) {
    ASSERT_TRUE(ready);
    Load();
    // The callback keeps a reference to this local, and the escape key closes the window while it
    // still exists.
    int closed = 0;
    Windows().ShowWindow(UI::AboutUsData{.closeCb = [&closed] { ++closed; }});
    // Clears the log and the analytics of the start, so that exactly one event is left to count.
    State();
    Run("press ABOUT_US/OnToSiteClick");
    const Json state = State();
    bool opened = false;
    for (const auto& line : state["log"])
        opened = opened || line["text"] == "Open URL: https://morvanta.com";
    EXPECT_TRUE(opened) << state["log"].dump();
    ASSERT_EQ(state["analytics"].size(), 1u);
    EXPECT_EQ(state["analytics"][0]["name"], "to_site_android");
    Run("key escape");
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(closed, 1);
}

TEST_F(AboutScenario, TheRateAndStoreLinksOpenTheProjectsOwnPageNeverAPhoneStore) {
    ASSERT_TRUE(ready);
    Load();
    struct Case {
        std::function<void()> open;
        std::string press;
    };
    const Case cases[] = {
        {[this] { Run("press OnSettingsClick"); }, "press SETTINGS/OnRateUsButtonClick"},
        {[this] { Windows().ShowWindow(UI::RateData{}); }, "press RATE/RateMarket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        c.open();
        State();
        Run(c.press);
        std::vector<std::string> opened;
        const Json state = State();
        for (const auto& line : state["log"]) {
            const std::string text = line["text"];
            if (text.starts_with("Open URL: ")) opened.push_back(text);
        }
        // The whole list is compared, so a second address opened by the same press fails as well.
        EXPECT_EQ(opened, std::vector<std::string>{
                              "Open URL: https://morvanta.com/store/apps/details?id=org.dravik.game"});
        // Closes what the case left open, whether one window or several, so that the next case
        // starts on the game screen.
        while (!TopWindow().empty())
            Run("key escape");
    }
    // Only the translation of the address is asked for; the application's id has to come through
    // it unchanged.
    Engine::DesktopDevice desktop;
    EXPECT_EQ(desktop.DesktopAddress("market://details?id=com.morvanta.abc"),
              "https://morvanta.com/store/apps/details?id=com.morvanta.abc")
        << "the promotion's phone link on a desktop";
}
