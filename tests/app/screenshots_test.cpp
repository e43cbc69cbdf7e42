// Screens of the game in both layouts: a game in progress with the pointer held over a column and
// the hint marks, the winning line, every result window and the pause window, the store window, the
// phone's banner, interstitial and rewarded video, and the saved games. Each looks as its reference
// picture in tests/app/references/ (DRAVIK_UPDATE_REFERENCES=1 rewrites them); with
// DRAVIK_SCREENSHOT_DIR set, the screens are also written there to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_scenario.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/base/device.h"
#include "engine/toolkit/localization/localization.h"
#include "game/controller/ads_manager_api.h"
#include "support/fake_device.h"
#include "support/screens/screen_pictures.h"

using namespace DravikGame;

namespace {

// Dates as every machine shows them, before the app starts.
struct FixedClock {
    FixedClock() {
        DravikTest::ShowDatesInUtc();
        Engine::Device::SetCurrent(std::make_unique<DravikTest::FakeDevice>());
    }
};

class Screenshots : private FixedClock,
                    public DravikTest::GameScenario,
                    public ::testing::WithParamInterface<App::Variant> {
protected:
    Screenshots() : GameScenario(GetParam()) { Load(); }

    // Compares the screen with its reference picture, and writes it to look at when asked to.
    void Shoot(const std::string& name) {
        const std::string shot = (GetParam() == Variant::Mobile ? "portrait_" : "landscape_") + name;
        const Engine::Bitmap picture = app->headless().Capture(app->world());
        EXPECT_TRUE(references.Matches(picture, shot));
        DravikTest::WriteScreenshot(picture, shot);
    }
    // Presses on a column and moves a little, keeping the finger down.
    void Hold(int screenColumn) {
        auto& area = Game().Screen().swipeChecker->GetRect();
        const float w = Game().CellWidth();
        const Engine::Vector2 from = area.LocalToWorld({(screenColumn + 0.2f) * w, 0});
        app->world().QueueInput(Engine::PointerDown{from});
        Run("frames 1");
        app->world().QueueInput(Engine::PointerMove{from + Engine::Vector2{0.3f * w, 0}});
        Run("frames 1");
    }
    void Release() {
        app->world().QueueInput(Engine::PointerUp{Game().Screen().swipeChecker->GetRect().LocalToWorld({})});
        Run("frames 1");
    }

    const DravikTest::ReferencePictures references{"app/references"};
};

// Frames painted as the desktop paints them (only where they changed, from kept copies and layers),
// each compared with the same frame painted whole by a painter that keeps nothing.
class Repainting : public DravikTest::GameScenario, public ::testing::WithParamInterface<App::Variant> {
protected:
    Repainting() : GameScenario(GetParam()) { Load(); }

    // Runs `frames` frames, painting each over the last and checking it against a whole repaint.
    void Compare(const std::string& what, int frames) {
        Engine::HeadlessPlatform& screen = app->headless();
        for (int frame = 0; frame < frames; ++frame) {
            Run("frames 1");
            const Engine::Bitmap changed = screen.Capture(app->world());
            const Engine::Bitmap whole = screen.CaptureAfresh(app->world());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < whole.rgba.size(); i += 4)
                differing += std::memcmp(&whole.rgba[i], &changed.rgba[i], 4) != 0;
            ASSERT_EQ(differing, 0u) << what << ", frame " << frame;
        }
    }
};

}  // namespace

TEST_P(Repainting, WhatChangedGivesTheSamePixelsAsAWholeRepaint) {
    ASSERT_TRUE(ready);
    app->headless().Capture(app->world());
    Run("press StartGameText/OnMenuClick");
    Compare("the game-mode window opening", 12);
    Run("press MENU/OnEnemyToggleClick(false)");
    Compare("a toggle", 3);
    Run("press MENU/OnOKButtonClick");
    Run("press PLAYER_SELECT/OnOKButtonClick");
    Compare("the window closing over the board", 12);
    for (int column : {3, 2, 3, 2, 3, 2, 3}) {
        TapColumn(column);
        Compare("a disc falling", 30);
    }
    Compare("the winning line and the celebration", 200);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Repainting, ::testing::Values(App::Variant::Mobile, App::Variant::Web),
                         [](const auto& test) { return test.param == App::Variant::Mobile ? "Portrait" : "Landscape"; });

TEST_P(Screenshots, GameInProgressAndItsEnds) {
    ASSERT_TRUE(ready);
    Shoot("empty_board");
    StartVsComputer(1, true);
    Play({3, 2, 4});
    ASSERT_TRUE(WaitForTurn());
    Run("press OnHintClick");
    Run("wait 0.5");  // the marks have faded in
    Hold(FreeColumn());
    Shoot("game");
    Release();

    Run("press OnMenuClick");
    Run("wait 0.3");
    Shoot("PAUSE");
    Run("press PAUSE/OnOKButtonClick");
    Run("press ALERT/OnOKButtonClick");
    Run("wait 0.3");
    Shoot("RES_LOSE_VS_AI");

    // A win against the computer, shown as the game would show it.
    Run("press RES_LOSE_VS_AI/OnReplay1stButtonClick");
    Play({3});
    ASSERT_TRUE(WaitForTurn());
    Game().ShowWinLosePopup(true, false, false);
    Run("wait 0.3");
    Shoot("RES_WIN_VS_AI");

    Run("press RES_WIN_VS_AI/OnNewGameButtonClick");
    Run("press MENU/OnEnemyToggleClick(false)");
    Run("press MENU/OnOKButtonClick");
    Run("press PLAYER_SELECT/OnOKButtonClick");
    Play({0, 1, 0, 1, 0, 1, 0});
    Run("wait 1");
    Shoot("win_line");
    Run("wait 2");
    Shoot("RES_HUMAN");

    Run("press RES_HUMAN/OnReplay2ndButtonClick");
    Play({1, 4, 6, 6, 6, 0, 2, 0, 3, 6, 3, 3, 5, 3, 6, 1, 0, 3, 0, 4, 3,
          5, 0, 6, 5, 2, 2, 5, 1, 2, 2, 0, 2, 5, 4, 5, 4, 4, 4, 1, 1, 1});
    Run("wait 0.8");
    Shoot("RES_DRAW");
}

TEST_P(Screenshots, StoreAndAdvertisements) {
    ASSERT_TRUE(ready);
    // The banner is looked for 3 s after the start; the advertisements load in 2 s.
    Run("wait 3.5");
    StartVsComputer(1, true);
    Play({3});
    ASSERT_TRUE(WaitForTurn());
    const bool phone = GetParam() == Variant::Mobile;
    if (phone) Shoot("game_with_banner");
    Windows().ShowWindow(UI::StoreData{});
    Run("wait 0.3");
    Shoot("STORE");
    if (!phone) return;

    Run("press STORE/OnFreeHintButtonClick");
    Run("wait 5");
    Shoot("rewarded_video");
    Run("press RewardedVideo/OnCloseClick");
    Run("press STORE/OnCloseButtonClick");
    Run("wait 2.5");
    auto* ads = IAdsManager::Instance();
    ASSERT_TRUE(ads->ShowAd("video", {}));
    Run("wait 0.3");
    Shoot("interstitial");
}

TEST_P(Screenshots, TheKeyboardsFocusRing) {
    ASSERT_TRUE(ready);
    Run("key tab");
    Shoot("focus_invitation");
    Run("key return");
    Run("key up");
    Run("wait 0.3");
    Shoot("focus_toggle");
    Run("key escape");
    StartVsComputer(1, true);
    Play({3});
    ASSERT_TRUE(WaitForTurn());
    // The window opens on its Resume button; a key shows the ring.
    Run("press OnMenuClick");
    Run("key tab");
    Run("wait 0.3");
    ASSERT_EQ(TopWindow(), "PAUSE");
    Shoot("focus_PAUSE");
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Screenshots, ::testing::Values(App::Variant::Mobile, App::Variant::Web),
                         [](const auto& test) {
                             return test.param == App::Variant::Mobile ? "Portrait" : "Landscape";
                         });

TEST_P(Screenshots, SavedGamesAndTheirReplayInEnglishAndRussian) {
    ASSERT_TRUE(ready);
    StartTwoPlayers();
    Play({3, 2, 3, 2, 4, 4, 3, 5, 3});
    Run("wait 3.5");
    Run("press RES_HUMAN/OnSaveToHistoryClick");
    Run("press RES_HUMAN/OnNewGameButtonClick");
    Run("press MENU/OnCloseButtonClick");
    // A longer list: the same game under other names.
    const auto saved = Data().GameHistory()->GetLastHistory();
    for (const char* names : {"Alexandra Konstantinopolskaya|Bob", "Иван|Мария", "Olha|Taras"}) {
        auto copy = std::make_shared<DravikModel::GameHistorySave>(*saved);
        const std::string both = names;
        copy->PlayerOneName = both.substr(0, both.find('|'));
        copy->PlayerTwoName = both.substr(both.find('|') + 1);
        copy->EndGameStatus = DravikCore::EndGameStatus::PLAYER_2_WON;
        Data().GameHistory()->Add(copy);
    }
    for (const std::string language : {"English", "Russian"}) {
        Data().langID =
            language == "English" ? Engine::SystemLanguage::English : Engine::SystemLanguage::Russian;
        Engine::Localization::Current().SetCurrentLanguage(language);
        const std::string suffix = language == "English" ? "" : "_ru";
        Windows().ShowWindow(UI::HistoryListData{});
        Run("wait 0.3");
        Shoot("HISTORY_LIST_empty_selection" + suffix);
        Run("press HISTORY_LIST/0");
        Run("wait 0.3");
        Shoot("HISTORY_LIST" + suffix);
        Run("press HISTORY_LIST/OnOKButtonClick");
        Run("press HISTORY_VIEW/OnNextButtonClick");
        Run("press HISTORY_VIEW/OnNextButtonClick");
        Run("wait 0.3");
        Shoot("HISTORY_VIEW" + suffix);
        Run("press HISTORY_VIEW/OnToEndButtonClick");
        Run("wait 0.3");
        Shoot("HISTORY_VIEW_end" + suffix);
        Run("press HISTORY_VIEW/OnCloseButtonClick");
        Run("press HISTORY_LIST/OnCloseButtonClick");
    }
}
