// The tutorial, about and loading windows on a screen of their own: page turning by every means,
// the first-run form, room for the banner, the site address and the loading dots.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/host/host_page.h"
#include "engine/platform/settings/settings.h"
#include "engine/toolkit/widgets/toggle.h"
#include "services/ads/base_ads_manager.h"
#include "support/event_names.h"
#include "support/fake_device.h"
#include "ui/windows/about/about_us_popup.h"
#include "ui/windows/loading/loading_popup.h"
#include "ui/windows/tutorial/tutorial_screen.h"
#include "window_fixture.h"

using namespace DravikGame;
using namespace DravikGame::UI;
using Engine::Vector2;

namespace {

// An ads manager whose bottom banner the test shows.
class BannerAds final : public BaseAdsManager {
public:
    // Changes the flag without raising OnShowHideBanner, so a test can set it before the window
    // opens or raise the event itself afterwards.
    void SetBannerShown(bool shown) { bannerShown = shown; }
};

class TutorialWindows : public DravikTest::WindowTest {
protected:
    TutorialWindows()
        : WindowTest({{WindowType::TUTORIAL, TutorialScreenTemplate},
                      {WindowType::ABOUT_US, AboutUsPopupTemplate},
                      {WindowType::LOADING, LoadingPopupTemplate}}) {}
    // The locator set by the banner test refers to an object of that test's world, so it must not
    // be left for later tests.
    ~TutorialWindows() override { BaseAdsManager::ResetStatics(); }

    TutorialScreen* Tutorial() const { return Popup<TutorialScreen>(WindowType::TUTORIAL); }
    void ShowTutorial(bool firstRun, std::function<void()> closed = {}) {
        Show(TutorialData{.withoutClose = firstRun, .closeCb = std::move(closed)});
    }
    // The middle of the tutorial's card on the canvas (y up).
    Vector2 CardCentre() const {
        Engine::GameObject* card = Part(WindowType::TUTORIAL, "Card");
        return card->transform().LocalToWorld(card->transform().GetRect().center());
    }
    // A quick drag of `distance` across the card's middle.
    void Swipe(Vector2 distance) {
        // Starts half the distance before the centre and ends half beyond it. For {-600, 0} the
        // finger goes from 300 right of the centre to 300 left of it, in four moves of 150, each
        // in a frame of its own.
        const Vector2 from = CardCentre() - distance * 0.5f;
        world.QueueInput(Engine::PointerDown{from});
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            world.QueueInput(Engine::PointerMove{from + distance * (step / 4.0f)});
            Frames(1);
        }
        world.QueueInput(Engine::PointerUp{from + distance});
        Frames(1);
    }
    void Key(Engine::KeyCode key) {
        world.QueueInput(Engine::KeyDown{key});
        Frames(1);
    }
    // One gesture of a case: n next, p previous, L and R swipes to the left and the right, V a
    // vertical swipe, > and < the arrow keys.
    void Act(char action) {
        switch (action) {
            case 'n':
                Press(WindowType::TUTORIAL, "OnNextButtonClick");
                break;
            case 'p':
                Press(WindowType::TUTORIAL, "OnPrevButtonClick");
                break;
            case 'L':
                Swipe({-600, 0});
                break;
            case 'R':
                Swipe({600, 0});
                break;
            case 'V':
                // Longer than the sideways swipes of 600, so its length alone would be enough to
                // turn a page; only the direction can rule it out.
                Swipe({0, 900});
                break;
            case '>':
                Key(Engine::KeyCode::Right);
                break;
            case '<':
                Key(Engine::KeyCode::Left);
                break;
            default:
                FAIL() << "no action " << action;
        }
    }
    bool Shown(const std::string& name) const { return Part(WindowType::TUTORIAL, name) != nullptr; }
    // What the reader sees on a page: its title, picture and text, its dot, and the buttons that
    // lead on from it.
    void ExpectPage(int page, bool firstRun) {
        ASSERT_NE(Tutorial(), nullptr);
        EXPECT_EQ(Tutorial()->CurrPage(), page);
        EXPECT_EQ(PhraseIn(WindowType::TUTORIAL, "Title"), TutorialScreen::GetTitleByPage(page));
        for (int other = 1; other <= TutorialScreen::PAGE_COUNT; ++other) {
            const std::string n = std::to_string(other);
            EXPECT_EQ(Shown("Page" + n), other == page) << "page " << other;
            // Looked up from the window rather than through Part, then read for its state: every
            // dot exists on every page, and just one may be on.
            auto* dot =
                Window(WindowType::TUTORIAL)->FindInChildren("Point" + n)->GetComponent<Engine::Toggle>();
            EXPECT_EQ(dot->isOn(), other == page) << "dot " << other;
        }
        EXPECT_EQ(Shown("OnPrevButtonClick"), page > 1);
        EXPECT_EQ(Shown("OnNextButtonClick"), page < TutorialScreen::PAGE_COUNT);
        // In the first-run form this button is the way out and appears on the last page only; the
        // usual form has OnCloseButtonClick on every page instead.
        EXPECT_EQ(Shown("CloseButtonDup"), firstRun && page == TutorialScreen::PAGE_COUNT);
        EXPECT_EQ(Shown("OnCloseButtonClick"), !firstRun);
    }
    // The lowest point of the card on the canvas.
    float CardBottom() const {
        Engine::GameObject* card = Part(WindowType::TUTORIAL, "Card");
        // With y pointing up, the rectangle's min corner is its lowest, and LocalToWorld puts it
        // in the same space as the swipes.
        return card->transform().LocalToWorld(card->transform().GetRect().min()).y;
    }
};

}  // namespace

TEST_F(TutorialWindows, ButtonsSwipesAndArrowKeysTurnThePagesWithinTheSix) {
    struct Case {
        const char* actions;
        int page;
        int clicks;  // one per page turned
    };
    // Gestures that turn no page make no click. "nnnnnL" reaches page 6 with five clicks and the
    // swipe adds none, while "LLR" goes 1, 2, 3, 2 and makes three. "LLLLLL" is six swipes but
    // only five turns.
    const Case cases[] = {
        {"", 1, 0},   {"nnnnn", 6, 5},  {"nnnnnL", 6, 5},      {"R", 1, 0},      {"V", 1, 0},
        {"LL", 3, 2}, {"LLR", 2, 3},    {"nnp", 2, 3},         {"nnVV", 3, 2},   {">>><", 3, 4},
        {"<", 1, 0},  {"nnnnn>", 6, 5}, {"nnnnnppppp", 1, 10}, {"LLLLLL", 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("actions \"") + c.actions + "\"");
        ShowTutorial(false);
        for (const char* a = c.actions; *a; ++a)
            Act(*a);
        ExpectPage(c.page, false);
        EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>(static_cast<std::size_t>(c.clicks), "click"));
        // Hiding through the manager is silent, so the next case's clicks are counted from zero.
        manager->HideWindow(WindowType::TUTORIAL);
        Frames(1);
    }
}

TEST_F(TutorialWindows, TheFirstRunFormIsLeftOnlyByTheLastPagesButton) {
    int closed = 0;
    ShowTutorial(true, [&] { ++closed; });
    ExpectPage(1, true);
    Back();
    EXPECT_TRUE(IsOpen(WindowType::TUTORIAL)) << "the back key does nothing";
    // Four presses and one swipe make the five turns from page 1 to page 6.
    for (char action : {'n', 'n', 'n', 'n', 'L'})
        Act(action);
    ExpectPage(6, true);
    // Going back a page must take the closing button away again, and returning must bring it back.
    Act('p');
    ExpectPage(5, true);
    // Ignored on a later page too: had it turned a page or closed the window, the next press would
    // not end on page 6.
    Back();
    Act('n');
    ExpectPage(6, true);
    EXPECT_EQ(closed, 0);
    Press(WindowType::TUTORIAL, "CloseButtonDup");
    EXPECT_FALSE(IsOpen(WindowType::TUTORIAL));
    EXPECT_EQ(closed, 1);
}

TEST_F(TutorialWindows, TheUsualFormClosesFromAnyPageAndOpensAgainOnTheFirst) {
    for (const char* how : {"back", "OnCloseButtonClick"}) {
        SCOPED_TRACE(how);
        int closed = 0;
        ShowTutorial(false, [&] { ++closed; });
        Act('n');
        Act('n');
        // Throws away the clicks of the two page turns, so the check below sees only the sound of
        // closing.
        sounds->TakeNames();
        if (std::string(how) == "back")
            Back();
        else
            Press(WindowType::TUTORIAL, how);
        EXPECT_FALSE(IsOpen(WindowType::TUTORIAL));
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{"click"});
        Frames(1);
        ShowTutorial(false);
        // The window was left on page 3, so page 1 here shows that the page is not remembered.
        ExpectPage(1, false);
        manager->HideWindow(WindowType::TUTORIAL);
        Frames(1);
    }
}

TEST_F(TutorialWindows, TheCardKeepsAboveTheBannerWhenItIsShownOrComesLater) {
    struct Case {
        bool shownAtOpen;
        bool shownLater;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.shownAtOpen ? "shown at open" : "") + (c.shownLater ? "shown later" : ""));
        auto& ads = world.CreateObject("Ads").AddComponent<BannerAds>();
        // Set before the window opens, because in the "shown at open" case the window has to find
        // the banner without any event. The reference is to this case's own ads object.
        IAdsManager::SetLocator([&ads] { return &ads; });
        ads.SetBannerShown(c.shownAtOpen);
        ShowTutorial(false);
        if (c.shownLater) {
            ads.SetBannerShown(true);
            // The flag alone tells the window nothing; the event makes it look again and move the
            // card.
            ads.OnShowHideBanner.Invoke();
            Frames(1);
        }
        Seconds(0.2f);  // the window's pop-in
        const bool banner = c.shownAtOpen || c.shownLater;
        ASSERT_EQ(Shown("AdsDummy"), banner);
        // Part finds nothing when the strip is hidden, so the strip is looked up from the window,
        // which reaches it in both states and gives its height even without a banner.
        const float strip =
            Window(WindowType::TUTORIAL)->FindInChildren("AdsDummy")->transform().SizeDelta().y;
        // Compares a height with a y, taking the canvas bottom as zero: the card must start at or
        // above the strip's top edge, and below it when there is no banner.
        if (banner)
            EXPECT_GE(CardBottom(), strip) << "the card stays clear of the banner";
        else
            EXPECT_LT(CardBottom(), strip) << "without a banner the card uses the whole screen";
        manager->HideWindow(WindowType::TUTORIAL);
        Frames(1);
        EXPECT_TRUE(ads.OnShowHideBanner.Empty()) << "a closed window no longer listens";
        // Raised once more with the window closed, then the ads object is destroyed and the
        // statics reset, so the next case starts with a new object and locator.
        ads.OnShowHideBanner.Invoke();
        world.Destroy(ads.gameObject());
        Frames(1);
        BaseAdsManager::ResetStatics();
    }
}

namespace {

// A device and a host page that write down the addresses they were asked to open.
class UrlDevice : public DravikTest::FakeDevice {
public:
    // Must be set before OpenURL is called, which writes through it without a check. The vector
    // belongs to the test.
    std::vector<std::string>* opened = nullptr;
    void OpenURL(const std::string& url) override { opened->push_back(url); }
};

class TabsPage final : public Engine::HostPage {
public:
    explicit TabsPage(std::vector<std::string>& opened) : opened_(opened) {}
    bool IsAvailable() const override { return true; }
    std::optional<std::string> Call(std::string_view function,
                                    const std::vector<std::string>& arguments) override {
        // The "tab " prefix keeps the two routes apart in one shared list. Other calls are not
        // recorded, and every call gets an empty string back.
        if (function == "OpenURLInNewTab" && arguments.size() == 1) opened_.push_back("tab " + arguments[0]);
        return std::string();
    }

private:
    std::vector<std::string>& opened_;
};

}  // namespace

TEST_F(TutorialWindows, TheAboutWindowOpensTheSiteOfTheSettingInTheBrowserOrANewTab) {
    struct Case {
        bool phone;
        const char* button;
        // What is expected in front of the address: nothing when the device opens it, "tab " when
        // the host page does.
        const char* opened;
    };
    const std::string site = "https://studio.example/games";
    Engine::Settings::Current().SetOverride(Engine::SettingKeys::SiteUrl, site);
    for (const Case& c : {Case{true, "OnToSiteClick", ""}, Case{false, "OnToSiteNewTabClick", "tab "}}) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> opened, events;
        auto device = std::make_unique<UrlDevice>();
        device->opened = &opened;
        // Decides which of the two buttons the window offers, so it is set before Show.
        device->SetMobilePlatform(c.phone);
        Engine::Device::SetCurrent(std::move(device));
        Engine::HostPage::SetCurrent(std::make_unique<TabsPage>(opened));
        Engine::AnalyticsService::SetCurrent(std::make_unique<DravikTest::EventNames>(events));
        int closed = 0;
        Show(AboutUsData{.closeCb = [&] { ++closed; }});
        EXPECT_EQ(TextIn(WindowType::ABOUT_US, "SiteUrl"), site);
        Press(WindowType::ABOUT_US, c.button);
        // Device and page write to the same vector, so one exact entry also proves that the other
        // route was not used.
        EXPECT_EQ(opened, std::vector<std::string>{c.opened + site});
        ASSERT_EQ(events.size(), 1u);
        // rfind with position 0 can match only at the very start, so this tests for a prefix and
        // lets the event name carry more after it.
        EXPECT_EQ(events[0].rfind("to_site", 0), 0u) << events[0];
        EXPECT_TRUE(IsOpen(WindowType::ABOUT_US)) << "the window waits for the player's return";
        Press(WindowType::ABOUT_US, "OnCloseButtonClick");
        EXPECT_EQ(closed, 1);
        Frames(1);
    }
    Engine::AnalyticsService::SetCurrent(nullptr);
    // TabsPage holds a reference to a vector local to the loop body, so it is taken away once the
    // loop is over. The site setting is shared as well and goes back to its default.
    Engine::HostPage::SetCurrent(nullptr);
    Engine::Settings::Current().SetOverride(Engine::SettingKeys::SiteUrl, AboutUsPopup::DEFAULT_SITE_URL);
}

TEST_F(TutorialWindows, TheLoadingDotsGrowEveryHalfSecondUpToFiveWithoutMovingThePhrase) {
    Show(LoadingData{});
    const std::string phrase = Translate("loading");
    Engine::GameObject* text = Part(WindowType::LOADING, "Text");
    ASSERT_NE(text, nullptr);
    // The text's left edge on the canvas. If the text were centred anew for each dot, this value
    // would shift.
    const auto left = [text] { return text->transform().LocalToWorld(text->transform().GetRect().min()).x; };
    // Looked at in the middle of each half second, once the window has popped in.
    Seconds(0.25f);
    const float start = left();
    const float size = PopupFrame::TextOf(*text)->fontSize;
    // Readings fall at 0.25 s, 0.75 s and so on, away from the moments of change. The fifth dot is
    // seen at 2.75 s, and at 3.25 s the row is empty again, so a full round takes six steps or 3
    // s.
    for (const char* dots : {"", ".", "..", "...", "....", ".....", "", "."}) {
        std::string expected = phrase;
        // The phrase must contain "{0}": without it find returns npos and replace throws
        // std::out_of_range.
        expected.replace(expected.find("{0}"), 3, dots);
        EXPECT_EQ(TextIn(WindowType::LOADING, "Text"), expected);
        // Compared exactly with the first reading, taken while there were no dots, so even a small
        // shift or a shrunken font counts as movement.
        EXPECT_EQ(left(), start);
        EXPECT_EQ(PopupFrame::TextOf(*text)->fontSize, size);
        Seconds(0.5f);
    }
}
