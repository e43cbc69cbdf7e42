/*
 * The settings window is driven through its switches, doors and close button, and the results are
 * read from the stored data, the window stack, the sounds and the save file. Some doors open a
 * window over the settings, while others replace them and bring them back afterwards. A counter in
 * the fixture records the close callback, which tells a real close from a replacement. The sleep
 * keeper is tested on its own, without the window, by running frames under different settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_window_fixture.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/settings/screen_sleep_keeper.h"
#include "ui/windows/settings/settings_popup.h"

using namespace DravikGame::UI;
using DravikModel::PinType;
using Engine::SleepTimeout::NeverSleep;
using Engine::SleepTimeout::SystemSetting;

namespace {

// A window that only closes, for the doors whose windows live elsewhere.
Engine::GameObject& StandInTemplate(Engine::GameObject& parent) {
    Engine::GameObject& root = PopupFrame::Root(parent);
    root.AddComponent<SimplePopup>();
    return root;
}

// Opens the settings with a counting close callback and gives short access to their switches. The
// other windows can be opened from here as well, because each description has a template.
class SettingsWindow : public DravikTest::GameWindowTest {
protected:
    SettingsWindow() {
        for (auto& description : manager->windows)
            if (!description.windowTemplate) description.windowTemplate = StandInTemplate;
    }

    void ShowSettings() {
        Show(SettingsData{.closeCb = [this] { ++closed; }});
    }
    // The switches are named after their handler and its argument: "sounds" looks for
    // "OnSettingsButtonClick(sounds)". The result is null when the part is missing, and the tests
    // below use it without a check.
    Engine::Toggle* Switch(const std::string& name) {
        Engine::GameObject* part = Part(WindowType::SETTINGS, "OnSettingsButtonClick(" + name + ")");
        return part ? part->GetComponent<Engine::Toggle>() : nullptr;
    }
    // Returns the open settings window. Inside this suite the name hides the Settings() that the
    // other suites use for the settings of the current game.
    SettingsPopup* Settings() { return Popup<SettingsPopup>(WindowType::SETTINGS); }

    int closed = 0;
};

}  // namespace

TEST_F(SettingsWindow, OpensWithTheStoredSwitchesWithoutAClick) {
    // The values are stored before the window opens, since the test is about what it shows at
    // first. Setting the switches from code must not count as a click.
    Data().SoundOn = false;
    Data().SetNeverSleep(NeverSleep);
    ShowSettings();
    EXPECT_FALSE(Switch("sounds")->isOn());
    EXPECT_TRUE(Switch("neverSleep")->isOn());
    EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{});
}

TEST_F(SettingsWindow, NeverSleepTogglesBetweenTheTwoTimeouts) {
    Data().SetNeverSleep(NeverSleep);
    ShowSettings();
    Press(WindowType::SETTINGS, "OnSettingsButtonClick(neverSleep)");
    EXPECT_EQ(Data().NeverSleep(), SystemSetting);
    Press(WindowType::SETTINGS, "OnSettingsButtonClick(neverSleep)");
    EXPECT_EQ(Data().NeverSleep(), NeverSleep);
    EXPECT_EQ(sounds->TakeNames(), (std::vector<std::string>{"click", "click"}));
}

// The switch changes the setting first and plays its click afterwards. That order makes switching
// off silent and switching on audible, so reversing it would swap the two results.
TEST_F(SettingsWindow, SoundOffIsSilentAtOnceAndOnAgainClicks) {
    ShowSettings();
    Press(WindowType::SETTINGS, "OnSettingsButtonClick(sounds)");
    EXPECT_FALSE(Data().SoundOn);
    EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{}) << "no click once the sound is off";
    Press(WindowType::SETTINGS, "OnSettingsButtonClick(sounds)");
    EXPECT_TRUE(Data().SoundOn);
    EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{"click"});
}

TEST_F(SettingsWindow, TheScreenStaysAwakeWhileTheGameRunsWhenTheSettingAsksForIt) {
    world.CreateObject("Keeper").AddComponent<ScreenSleepKeeper>();
    struct Case {
        const char* when;
        bool running, paused;
        int setting, device;
    };
    // In every row the expected device timeout equals the setting, whether a game is running,
    // paused or absent. The rows differ in the game state to show that it has no say.
    for (const Case& c :
         {Case{"no game", false, true, NeverSleep, NeverSleep},
          Case{"a game is played", true, false, NeverSleep, NeverSleep},
          Case{"the game is paused", true, true, NeverSleep, NeverSleep},
          Case{"the setting is off", true, false, SystemSetting, SystemSetting},
          Case{"the setting is off between games", false, true, SystemSetting, SystemSetting}}) {
        if (c.running)
            StartGame(false);
        else
            game->ClearField();
        // The hold is kept in a local so that it lives through the frame and the checks to the end
        // of the pass. Rows without a pause get an empty hold.
        DravikGame::PauseHold pause =
            c.paused ? game->PauseGame(DravikGame::PauseReason::Settings) : DravikGame::PauseHold();
        ASSERT_EQ(game->Session().IsPaused(), c.paused) << c.when;
        Data().SetNeverSleep(c.setting);
        // The keeper is a component, so it needs a frame to pass the new setting on to the device.
        Frames(1);
        EXPECT_EQ(Engine::Device::Current().GetSleepTimeout(), c.device) << c.when;
    }
}

TEST_F(SettingsWindow, TheColourWindowOpensOverTheSettingsAndItsChoiceShowsInThem) {
    ShowSettings();
    // The argument tells whether the choice is for player one, so false opens it for the second
    // player.
    Press(WindowType::SETTINGS, "PlayerColorSelClick(false)");
    EXPECT_EQ(manager->WindowsStack(),
              (std::vector<WindowType>{WindowType::SETTINGS, WindowType::COLOR_SEL}));
    EXPECT_EQ(PhraseIn(WindowType::COLOR_SEL, "Player"), "second_player");
    Press(WindowType::COLOR_SEL, "OnColorClick(GREEN)");
    EXPECT_EQ(Data().PlayerTwoPin, PinType::GREEN);
    // The settings window stayed open underneath, so its own copy of the pin type and the image on
    // its button have to follow the stored choice.
    EXPECT_EQ(Settings()->pinSecondType, PinType::GREEN);
    Engine::GameObject* pin = Part(WindowType::SETTINGS, "PlayerColorSelClick(false)")->FindChild("Pin");
    EXPECT_EQ(pin->GetComponent<Engine::Image>()->sprite, game->Pins()->GetPinByType(PinType::GREEN));
}

TEST_F(SettingsWindow, StatisticsAndAboutReplaceTheSettingsWhichComeBackWhenTheyClose) {
    for (const char* door : {"OnStatisticsButtonClick", "OnAboutUsButtonClick"}) {
        ShowSettings();
        Press(WindowType::SETTINGS, door);
        const WindowType opened =
            std::string(door) == "OnStatisticsButtonClick" ? WindowType::STATS : WindowType::ABOUT_US;
        // A single entry on the stack means the settings are gone while the other window is open.
        // Going back must create them again, since there is nothing below to return to.
        EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{opened}) << door;
        Back();
        EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::SETTINGS}) << door;
        const WindowConfig* reopened = manager->OpenedConfig(WindowType::SETTINGS);
        // The reopened settings carry no close callback, so the code that first opened them is not
        // told when this second window closes. That keeps the counter at 0 to the end.
        EXPECT_FALSE(reopened->CloseCallback()) << "reopened without callbacks";
        manager->HideWindow(WindowType::SETTINGS);
        Frames(1);
    }
    EXPECT_EQ(closed, 0) << "the settings were replaced, not closed";
    EXPECT_NE(FindEvent("show_stats"), nullptr);
}

TEST_F(SettingsWindow, StatisticsFromTheSettingsOfferTheResetOnAPhoneOnly) {
    for (bool phone : {true, false}) {
        // The platform is set before the windows open, because the reset button is either built in
        // or left out as the statistics appear.
        device->SetMobilePlatform(phone);
        ShowSettings();
        Press(WindowType::SETTINGS, "OnStatisticsButtonClick");
        EXPECT_EQ(Part(WindowType::STATS, "OnResetStatsClick") != nullptr, phone);
        manager->HideWindow(WindowType::STATS);
        Frames(1);
    }
}

// Unlike the statistics and the about window, these two leave the settings on the stack. The test
// therefore has to hide both windows, the upper one first, before the next pass.
TEST_F(SettingsWindow, HistoryAndRulesOpenOverTheSettings) {
    for (auto [door, opened] : {std::pair{"OnShowHistoryClick", WindowType::HISTORY_LIST},
                                {"OnHowToPlayButtonClick", WindowType::TUTORIAL}}) {
        ShowSettings();
        Press(WindowType::SETTINGS, door);
        EXPECT_EQ(manager->WindowsStack(), (std::vector<WindowType>{WindowType::SETTINGS, opened})) << door;
        manager->HideWindow(opened);
        manager->HideWindow(WindowType::SETTINGS);
        Frames(1);
    }
    EXPECT_NE(FindEvent("show_history"), nullptr);
}

TEST_F(SettingsWindow, ClosingSavesResumesAndReloadsThePromotionList) {
    StartGame(false);
    ShowSettings();
    EXPECT_TRUE(game->Session().IsPaused()) << "the game stands still while the settings are open";
    Press(WindowType::SETTINGS, "OnLanguageButtonClick");
    const auto saveFile = dir.Path() / "data" / "save.dat";
    // Removing the file after the language change means that a file found later was written by the
    // close. Its content must hold the new language, not just exist.
    std::filesystem::remove(saveFile);
    Press(WindowType::SETTINGS, "OnCloseButtonClick");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(promoLoads, 1);
    EXPECT_FALSE(game->Session().IsPaused());
    ASSERT_TRUE(std::filesystem::exists(saveFile));
    EXPECT_NE(DravikTest::ReadFile(saveFile).find("\"langID\":30"), std::string::npos);
}

// Leaving for the store counts as a normal close: the callback runs once and the promotion list is
// loaded once, as with the close button. The opened page is recognised by its path in the log.
TEST_F(SettingsWindow, RateUsClosesTheSettingsAndOpensTheStorePage) {
    ShowSettings();
    Press(WindowType::SETTINGS, "OnRateUsButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::SETTINGS));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(promoLoads, 1);
    EXPECT_TRUE(log.Contains("/store/apps/details?id="));
}

TEST_F(SettingsWindow, AnUnknownLanguageLeavesTheLanguageButtonWithoutEffect) {
    Engine::Localization::Current().SetCurrentLanguage("German");
    ShowSettings();
    // Read after the window has opened, so the comparison covers the button press alone. Both the
    // current language and the stored ID must stay as they were.
    const int before = Data().langID;
    Press(WindowType::SETTINGS, "OnLanguageButtonClick");
    EXPECT_EQ(Engine::Localization::Current().CurrentLanguage(), "German");
    EXPECT_EQ(Data().langID, before);
}
