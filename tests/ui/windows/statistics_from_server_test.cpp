// Another player's statistics as a leaderboard row opens them inside VK: through the social bridge
// from the game server on a local port.
#include <gtest/gtest.h>

#include <string>

#include "app/window_catalogue.h"
#include "engine/platform/storage/assets.h"
#include "engine/toolkit/localization/localization.h"
#include "services/social/bridge_fixture.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/statistics/statistics_popup.h"
#include "ui/windows/windows_manager.h"

using namespace DravikGame::UI;

namespace {

class StatisticsFromServer : public DravikTest::BridgeTest {
protected:
    // The static state is reset before the manager is added, and popupsRoot and windows are set
    // before anything is shown. GetUserStats gets the real bridge function, so opening the window
    // sends a request to the local server.
    StatisticsFromServer() {
        Engine::Localization::Current().LoadTables(Engine::Assets::Path("lang"));
        Engine::Localization::Current().SetCurrentLanguage("English");
        WindowsManager::ResetStatics();
        Engine::GameObject& scene = world.CreateObject("Main");
        scene.transform().Stretch();
        manager = &scene.AddComponent<WindowsManager>();
        manager->popupsRoot = &world.CreateObject("Popups", &scene);
        manager->windows = DravikGame::App::WindowCatalogue();
        StatisticsPopup::GetUserStats = DravikGame::SocialBridge::GetUserStats;
        StartIn(true);
    }
    // GetUserStats is static and would outlive the fixture, so it is emptied for the tests that
    // follow in the same process.
    ~StatisticsFromServer() override {
        StatisticsPopup::GetUserStats = nullptr;
        WindowsManager::ResetStatics();
    }

    void OpenFromLeaderboard(const std::string& uid) {
        manager->ShowWindow(DravikGame::UI::StatsData{.diff = DravikModel::DifficultyLevel::EASY,
                                                      .withReset = false,
                                                      .fromLeaderboards = true,
                                                      .uid = uid});
    }
    bool IsOpen(WindowType type) const { return manager->OpenedWindows().count(type) > 0; }
    // Answers with a marker instead of failing when the window or the part is absent, so it can be
    // polled before the window is filled, and a failed comparison says which of the two was
    // lacking.
    std::string Text(const std::string& name) const {
        auto found = manager->OpenedWindows().find(WindowType::STATS);
        if (found == manager->OpenedWindows().end()) return "<closed>";
        Engine::GameObject* part = found->second->FindInChildren(name);
        Engine::Text* text = part ? PopupFrame::TextOf(*part) : nullptr;
        return text ? text->GetText() : "<no " + name + ">";
    }

    WindowsManager* manager = nullptr;
};

}  // namespace

TEST_F(StatisticsFromServer, TheServersAnswerFillsTheWindow) {
    // The counts agree with each other, 5 + 2 + 0 = 7, and the time of 61 seconds must come out as
    // 01:01.
    server.SetReply("/php/get_info.php",
                    {200, R"({"status":"ok","st":[{"l":0,"c":7,"wc":5,"lc":2,"dc":0,"t":61.0}],"pr":1733})"});
    OpenFromLeaderboard("77");
    // The answer arrives later, so the test waits for one text to change; repeating it as an
    // expectation turns a wait that ended without it into a failure.
    RunUntil([&] { return Text("AllGames") == "7"; });
    EXPECT_EQ(Text("AllGames"), "7");
    EXPECT_EQ(Text("WonGames"), "5");
    EXPECT_EQ(Text("BestTime"), "01:01");
    EXPECT_EQ(Text("Rating"), "Player rating: 1733");
    EXPECT_EQ(server.Requests().back().query, std::string("uid=77&") + SUFFIX);
}

TEST_F(StatisticsFromServer, AnUnreachableServerShowsTheErrorAndClosingItClosesTheStatistics) {
    server.SetReply("/php/get_info.php", {500, ""});
    OpenFromLeaderboard("77");
    RunUntil([&] { return IsOpen(WindowType::INFO); });
    ASSERT_TRUE(IsOpen(WindowType::INFO));
    EXPECT_TRUE(log.Contains("LOADING STATS ERROR"));
    // at() throws when the key is absent, hence the ASSERT above. No frame runs after the click,
    // so the statistics must leave the opened windows within that same call.
    manager->OpenedWindows().at(WindowType::INFO)->GetComponent<UIWindowBase>()->OnCloseButtonClick();
    EXPECT_FALSE(IsOpen(WindowType::STATS));
}
