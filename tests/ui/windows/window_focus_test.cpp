// Where the keyboard starts in each window: on the control a player most likely wants next, so
// that Return alone goes on.
#include <gtest/gtest.h>

#include <string>

#include "game_window_fixture.h"

using namespace DravikGame::UI;
using DravikModel::DifficultyLevel;

namespace {

class WindowFocus : public DravikTest::GameWindowTest {
protected:
    std::string Focused() {
        const Engine::Component* focused = world.events().focus().Focused();
        return focused ? focused->gameObject().name() : "<none>";
    }
};

}  // namespace

TEST_F(WindowFocus, EveryWindowOpensWithItsMainControlFocused) {
    struct Case {
        WindowConfig window;
        std::string focused;
        DifficultyLevel lastLevel = DifficultyLevel::EASY;
    };
    const Case cases[] = {
        {TutorialData{}, "OnNextButtonClick"},
        {MenuData{}, "OnOKButtonClick"},
        {AiSelectData{}, "OnDifficultyClick(0)"},
        {AiSelectData{}, "OnDifficultyClick(2)", DifficultyLevel::HARD},
        {PlayerSelectData{}, "OnOKButtonClick"},
        {PauseData{}, "OnCloseButtonClick"},
        {SaveFoundData{}, "OnOKButtonClick"},
        {AlertData{.text = "exit_game"}, "OnCloseButtonClick"},
        {InfoData{.text = "no_ads"}, "OnCloseButtonClick"},
        {RateData{}, "RateMarket"},
        {WinData{}, "OnNewGameButtonClick"},
        {LoseData{}, "OnNewGameButtonClick"},
        {DrawData{}, "OnNewGameButtonClick"},
        {HumanResultData{}, "OnNewGameButtonClick"},
        {SettingsData{}, "OnSettingsButtonClick(sounds)"},
        {StatsData{.diff = DifficultyLevel::MEDIUM}, "OnDifficultyToggleClick(1)"},
        {RatingInfoData{}, "OnCloseButtonClick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WindowTypeName(c.window.wType) + " -> " + c.focused);
        // The level is set before the window opens because the expected focus follows it: EASY
        // expects OnDifficultyClick(0), HARD expects OnDifficultyClick(2). Setting it for each
        // case also keeps HARD from carrying over into the next one.
        Settings().DiffLevel = c.lastLevel;
        Show(c.window);
        EXPECT_EQ(Focused(), c.focused);
        EXPECT_FALSE(world.events().focus().Shown()) << "the ring waits for a key";
        // Each window is closed and given two frames to go away, so the next case starts without
        // the old window or its focus.
        manager->HideWindow(c.window.wType);
        Frames(2);
    }
}

TEST_F(WindowFocus, ReturnAloneTakesThePlayerFromTheGameModeWindowToAGame) {
    Show(MenuData{});
    // The first Return acts on the menu's OK button, the second on the level focused in the window
    // that follows. The two frames after each press let that next window open and take focus
    // before another key arrives.
    for (int press = 0; press < 2; ++press) {
        world.QueueInput(Engine::KeyDown{Engine::KeyCode::Return});
        Frames(2);
    }
    EXPECT_TRUE(manager->WindowsStack().empty());
    EXPECT_TRUE(game->Session().IsRunning()) << "OK, then the level played last";
}
