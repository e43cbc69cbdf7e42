/*
 * Opens the promotion popup in a small scene, presses its buttons by name and checks what each
 * choice leaves behind: opened addresses, event names, the ShowPromo flag, the IsShown marks and
 * the number of close callbacks. The fixture installs process-wide objects and static hooks, and
 * its destructor undoes this so that the next test does not inherit them. The three list entries
 * are one game in three languages, so a choice shows up as a count of 0 or 3.
 */
#include <gtest/gtest.h>

#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/world_fixture.h"
#include "model/data/gdata.h"
#include "services/promo/cross_promo_loader.h"
#include "support/event_names.h"
#include "support/fake_device.h"
#include "support/temp_dir.h"
#include "support/test_support.h"
#include "ui/promo/other_game_promo_popup.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::UI {
namespace {

// A device that writes down the addresses it was asked to open.
class UrlDevice : public DravikTest::FakeDevice {
public:
    std::vector<std::string> opened;
    void OpenURL(const std::string& url) override { opened.push_back(url); }
};

class PromoPopupTest : public DravikTest::WorldTest {
protected:
    PromoPopupTest() {
        Engine::DataFolder::SetCurrentRoot(dir.Path());
        auto urlDevice = std::make_unique<UrlDevice>();
        // The raw pointer is taken before ownership moves to Engine::Device; it is meant for use
        // only until the destructor replaces the current device.
        device = urlDevice.get();
        Engine::Device::SetCurrent(std::move(urlDevice));
        Engine::AnalyticsService::SetCurrent(std::make_unique<DravikTest::EventNames>(events));
        WindowsManager::ResetStatics();
        Engine::GameObject& scene = world.CreateObject("Main");
        scene.transform().Stretch();
        Engine::GameObject& popups = world.CreateObject("Popups", &scene);
        manager = &scene.AddComponent<WindowsManager>();
        manager->popupsRoot = &popups;
        manager->windows = {{WindowType::APP_PROMO, OtherGamePromoPopupTemplate}};
        OtherGamePromoPopup::gameData = [this] { return &gameData; };

        CrossPromoLoader::promoAppsInfos = std::make_shared<AppPromoInfoContainer>();
        for (const char* lang : {"en", "ru", "ua"}) {
            auto entry = std::make_shared<AppPromoInfo>();
            entry->Id = "chess";
            entry->Game = "abc";
            entry->Lang = lang;
            entry->IsActive = true;
            entry->Description = "A game of chess";
            CrossPromoLoader::promoAppsInfos->appsList.push_back(entry);
        }
    }
    // This body runs before the members are destroyed, so the static hook, which captures the
    // fixture, is cleared while gameData still exists.
    ~PromoPopupTest() override {
        OtherGamePromoPopup::gameData = nullptr;
        CrossPromoLoader::ResetStatics();
        WindowsManager::ResetStatics();
        Engine::AnalyticsService::SetCurrent(nullptr);
        Engine::Device::SetCurrent(nullptr);
        Engine::DataFolder::SetCurrentRoot({});
    }

    // Opens the window for the English entry; the close callback counts.
    OtherGamePromoPopup& Open() {
        manager->ShowWindow(AppPromoData{.data = CrossPromoLoader::promoAppsInfos->appsList[0],
                                         .closeCb = [this] { ++closed; }});
        Frames(1);
        return *Window();
    }
    // Null once the popup is closed, whether the manager has dropped its entry or only the object
    // in it is gone; the tests take this as the sign that a button closed the window.
    OtherGamePromoPopup* Window() {
        const auto found = manager->OpenedWindows().find(WindowType::APP_PROMO);
        if (found == manager->OpenedWindows().end() || !found->second) return nullptr;
        return found->second->GetComponent<OtherGamePromoPopup>();
    }
    // Needs an open window. A failed assertion in here leaves only this helper, not the calling
    // test.
    void Press(const std::string& button) {
        Engine::GameObject* object = Window()->gameObject().FindInChildren(button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<Engine::Button>()->onClick.Invoke();
        Frames(1);
    }
    // What the window manager does on the back key.
    void Back() {
        Window()->OnCloseButtonClick();
        Frames(1);
    }
    int ShownEntries() const {
        int count = 0;
        for (const auto& entry : CrossPromoLoader::promoAppsInfos->appsList)
            count += entry->IsShown;
        return count;
    }

    DravikTest::TempDir dir;
    UrlDevice* device = nullptr;
    std::vector<std::string> events;
    WindowsManager* manager = nullptr;
    // Built from dir.Path(), so it must stay declared after dir: members are initialised in the
    // order of their declaration.
    GData gameData{Engine::DataFolder(dir.Path())};
    int closed = 0;
    DravikTest::LogCapture log;
};

TEST_F(PromoPopupTest, DownloadOpensTheStorePageAndTheGameIsNotOfferedAgain) {
    struct Case {
        bool mobile;
        std::string address;
        std::string event;
    };
    // The front part of the address expected in the web case; the mobile case uses the market
    // scheme and does not contain it.
    Engine::Settings::Current().SetOverride(Engine::SettingKeys::StoreWebUrl, "https://store.example");
    const Case cases[] = {
        {true, "market://details?id=com.morvanta.abc", "download_promo_android"},
        {false, "https://store.example/store/apps/details?id=com.morvanta.abc", "download_promo_web"},
    };
    // Both cases run in one fixture, so each round first clears what the round before left.
    // Without resetting IsShown and ShowPromo, the second round's checks on them would already
    // hold before the press.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        device->SetMobilePlatform(c.mobile);
        device->opened.clear();
        events.clear();
        closed = 0;
        for (const auto& entry : CrossPromoLoader::promoAppsInfos->appsList)
            entry->IsShown = false;
        gameData.ShowPromo = true;

        Open();
        Press("OnDownloadBtnClick");
        EXPECT_EQ(device->opened, std::vector<std::string>{c.address});
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_FALSE(gameData.ShowPromo);
        EXPECT_EQ(ShownEntries(), 3) << "every language of the game";
        EXPECT_NE(DravikTest::ReadFile(dir / "promo.dat").find("\"isShown\":true"), std::string::npos);
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(CrossPromoLoader::GetRandomPromo(), nullptr);
    }
}

TEST_F(PromoPopupTest, LaterMayBeAskedAgainAndNeverEndsTheOfferWithoutAReport) {
    // Two rounds show that Later leaves the offer open: the second opens the window again and
    // sends the same event once more.
    for (int i = 0; i < 2; ++i) {
        Open();
        Press("OnLaterBtnClick");
        EXPECT_EQ(Window(), nullptr);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"download_promo_later_android", "download_promo_later_android"}));
    EXPECT_EQ(ShownEntries(), 0);
    EXPECT_TRUE(gameData.ShowPromo);

    events.clear();
    Open();
    Press("OnNeverBtnClick");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ShownEntries(), 3);
    EXPECT_FALSE(gameData.ShowPromo);
    // Two Later presses and one Never: each way out runs the callback once.
    EXPECT_EQ(closed, 3);
}

TEST_F(PromoPopupTest, TheBackKeyClosesLikeLaterButWithoutTheReport) {
    Open();
    Back();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ShownEntries(), 0);
}

TEST_F(PromoPopupTest, TheSavedIconIsShownAndAMissingOneLeavesTheNeutralTile) {
    OtherGamePromoPopup& withoutIcon = Open();
    EXPECT_FALSE(withoutIcon.iconImg->gameObject().activeSelf());
    EXPECT_TRUE(withoutIcon.iconPlaceholder->activeSelf());
    EXPECT_EQ(withoutIcon.description->GetText(), "A game of chess");
    // This closes the first window, so the withoutIcon reference must not be used from here on.
    Press("OnLaterBtnClick");

    // Saved under the entry's Id, "chess", which ties the picture to the offer. The unequal sides,
    // 40 by 30, would expose a swapped width and height.
    CrossPromoLoader::SaveTextureAsPNG(Engine::Bitmap(40, 30), "chess");
    OtherGamePromoPopup& withIcon = Open();
    ASSERT_TRUE(withIcon.iconImg->gameObject().activeSelf());
    EXPECT_FALSE(withIcon.iconPlaceholder->activeSelf());
    ASSERT_NE(withIcon.iconImg->sprite, nullptr);
    EXPECT_EQ(withIcon.iconImg->sprite->width(), 40);
    EXPECT_EQ(withIcon.iconImg->sprite->height(), 30);
}

TEST_F(PromoPopupTest, WithoutDataTheWindowOpensAndItsButtonsOnlyClose) {
    // No entry and no callback: Download then has no address to open, and neither ShowPromo nor a
    // list entry changes.
    manager->ShowWindow(AppPromoData{});
    Frames(1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->iconPlaceholder->activeSelf());
    Press("OnDownloadBtnClick");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(device->opened.empty());
    EXPECT_TRUE(gameData.ShowPromo);
    EXPECT_EQ(ShownEntries(), 0);
}

}  // namespace
}  // namespace DravikGame::UI
