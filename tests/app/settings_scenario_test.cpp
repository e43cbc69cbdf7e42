// The settings and statistics windows in the running app: the language cycle over an open window,
// the sound switch and the music, and the statistics of games played, reset and kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_scenario.h"
#include "engine/base/device.h"
#include "engine/toolkit/localization/localization.h"
#include "game/sounds_manager.h"
#include "model/utils/text_format.h"
#include "support/temp_dir.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/settings/settings_popup.h"

using namespace DravikGame;
using Json = nlohmann::ordered_json;

namespace {

// Opens the game screen and reads what the windows show by the names of their parts. A test calls
// Open first, and again after Restart, which starts a new run on the same saved data.
struct SettingsScenario : DravikTest::GameScenario {
    // The game screen, past the first run's tutorial; in English unless told to keep the
    // language, as a first run takes the system's.
    void Open(bool english = true) {
        ASSERT_TRUE(ready);
        Load();
        Windows().HideWindow(WindowType::TUTORIAL);
        // Both are set together: one gives the labels their language, the other is the language
        // kept in the player's data. After a Restart a test passes false, or the saved language
        // would be overwritten here before it is checked.
        if (english) {
            Engine::Localization::Current().SetCurrentLanguage("English");
            Data().langID = Engine::SystemLanguage::English;
        }
        Run("frames 1");
    }
    // Returns a marker instead of failing: "<closed>" for a window that is not open, "<no Title>"
    // when the part or its text is missing. A failed comparison then names the cause, and nothing
    // null is followed.
    std::string Text(WindowType type, const std::string& name) {
        auto found = Windows().OpenedWindows().find(type);
        if (found == Windows().OpenedWindows().end() || !found->second) return "<closed>";
        Engine::GameObject* part = found->second->FindInChildren(name);
        Engine::Text* text = part ? UI::PopupFrame::TextOf(*part) : nullptr;
        return text ? text->GetText() : "<no " + name + ">";
    }
    std::vector<std::string> Panel() {
        std::vector<std::string> shown;
        for (const char* name : {"AllGames", "WonGames", "LostGames", "DrawGames", "BestTime"})
            shown.push_back(Text(WindowType::STATS, name));
        return shown;
    }
    // False also while the manager or its source does not exist yet, so it can be polled from the
    // first frame.
    bool MusicPlays() {
        SoundsManager* sounds = SoundsManager::Instance();
        return sounds && sounds->sourceBackground && sounds->sourceBackground->isPlaying();
    }
    // The music is made a few steps a frame before it starts: a couple of seconds of frames.
    bool MusicStartsSoon() {
        // Stops at the first frame with music and gives up after 300; the state is asked once more
        // afterwards because the loop can end either way.
        for (int frame = 0; frame < 300 && !MusicPlays(); ++frame)
            Run("frames 1");
        return MusicPlays();
    }
};

}  // namespace

TEST_F(SettingsScenario, TheLanguageCycleRelabelsTheOpenWindowsAndIsKept) {
    Open();
    Run("press OnSettingsClick");
    Run("press SETTINGS/PlayerColorSelClick(true)");
    struct Step {
        int langID;
        const char* settingsTitle;
        const char* languageName;
        const char* colourTitle;
    };
    // Open has set English, so the presses give 30, 38 and then 10 again, once round. Each row is
    // what both windows must show after that press.
    const std::vector<Step> cycle = {{30, "Настройки", "Русский", "Цвет фишек"},
                                     {38, "Налаштування", "Українська", "Колір фішок"},
                                     {10, "Settings", "English", "Disc colour"}};
    // The colour window over the settings is open the whole time; the button is pressed below it.
    for (const Step& step : cycle) {
        auto* settings = Windows().OpenedWindows().at(WindowType::SETTINGS).get();
        settings->GetComponent<UI::SettingsPopup>()->OnLanguageButtonClick();
        Run("frames 1");
        EXPECT_EQ(Data().langID, step.langID);
        EXPECT_EQ(Text(WindowType::SETTINGS, "Title"), step.settingsTitle);
        EXPECT_EQ(Text(WindowType::SETTINGS, "OnLanguageButtonClick"), step.languageName);
        EXPECT_EQ(Text(WindowType::COLOR_SEL, "Title"), step.colourTitle);
    }
    Run("press COLOR_SEL/OnCloseButtonClick");
    // The loop ended on English, so one more press leaves Russian, a language that Open would not
    // set by itself.
    Run("press SETTINGS/OnLanguageButtonClick");
    Run("press SETTINGS/OnCloseButtonClick");
    Restart();
    Open(false);
    Run("press OnSettingsClick");
    EXPECT_EQ(Text(WindowType::SETTINGS, "Title"), "Настройки") << "the language chosen is kept";
}

TEST_F(SettingsScenario, ScreenAlwaysOnHoldsTheScreenAwakeInMenusAsInPlay) {
    Open();
    Run("wait 0.5");
    const auto sleep = [] { return Engine::Device::Current().GetSleepTimeout(); };
    // Without this start value the later checks would pass even if the switch did nothing.
    ASSERT_EQ(sleep(), Engine::SleepTimeout::SystemSetting);
    Run("press OnSettingsClick");
    Run("press SETTINGS/OnSettingsButtonClick(neverSleep)");
    Run("frames 1");
    EXPECT_EQ(sleep(), Engine::SleepTimeout::NeverSleep) << "in the settings, between games";
    Run("press SETTINGS/OnCloseButtonClick");
    Run("press OnMenuClick");
    Run("frames 1");
    EXPECT_EQ(sleep(), Engine::SleepTimeout::NeverSleep) << "in the menu";
    Run("key escape");
    StartVsComputer(0, true);
    Run("press OnMenuClick");
    Run("frames 1");
    EXPECT_EQ(sleep(), Engine::SleepTimeout::NeverSleep) << "with the game paused";
    Run("key escape");
    Run("press OnSettingsClick");
    Run("press SETTINGS/OnSettingsButtonClick(neverSleep)");
    Run("frames 1");
    EXPECT_EQ(sleep(), Engine::SleepTimeout::SystemSetting) << "switched off";
}

TEST_F(SettingsScenario, SoundOffStopsTheMusicAtOnceAndOnRestartsItDuringAGame) {
    Open();
    StartVsComputer(0, true);
    // The music has to be playing first, or its silence after the switch would prove nothing.
    ASSERT_TRUE(MusicStartsSoon());
    Run("press OnSettingsClick");
    // Called only to drop the sounds gathered so far: each reading starts a new list, so the next
    // one holds just what the switch caused.
    State();
    Run("press SETTINGS/OnSettingsButtonClick(sounds)");
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(State()["sounds"], Json::array()) << "not even the switch's click";
    EXPECT_FALSE(Data().SoundOn);
    Run("press SETTINGS/OnSettingsButtonClick(sounds)");
    EXPECT_EQ(State()["sounds"], Json::array({"click"})) << "the switch's click at once";
    EXPECT_TRUE(MusicStartsSoon());
    // Kept in a variable, because a second reading would no longer contain these sounds. The click
    // was taken by the reading before, which leaves the music alone.
    const Json played = State()["sounds"];
    ASSERT_EQ(played.size(), 1u) << played.dump();
    // Matches the start of the name only, so the test does not depend on which track is chosen.
    EXPECT_EQ(played[0].get<std::string>().rfind("music", 0), 0u) << played.dump();
    Run("press SETTINGS/OnCloseButtonClick");
    EXPECT_FALSE(Game().Session().IsPaused());
}

TEST_F(SettingsScenario, StatisticsOfAPlayedGameResetAfterYesOnlyAndTheRatingStays) {
    Open();
    StartVsComputer(0, true);
    PlayUntilAWindowOpens();
    const std::string result = TopWindow();
    // The game's outcome is not fixed, so three results are accepted and the later presses are
    // built from the window's name.
    ASSERT_TRUE(result == "RES_WIN_VS_AI" || result == "RES_LOSE_VS_AI" || result == "RES_DRAW") << result;
    Run("press " + result + "/OnStatisticsButtonClick");
    ASSERT_EQ(TopWindow(), "STATS");
    const auto& easy = Stats(0);
    const bool lost = result == "RES_LOSE_VS_AI";
    // The counts come from the stored statistics, whichever way the game ended; a loss reads "1",
    // "0", "1", "0", "—".
    EXPECT_EQ(Panel(), (std::vector<std::string>{
                           "1", std::to_string(easy.GameWonCount), std::to_string(easy.GameLoseCount),
                           std::to_string(easy.GameDrawCount),
                           lost ? "—" : Utils::GetTimeAsStringFormatted(easy.BestTime)}))
        << "a best time only after a win or a draw";
    Run("press STATS/OnDifficultyToggleClick(3)");
    EXPECT_EQ(Panel(), (std::vector<std::string>{"0", "0", "0", "0", "—"})) << "a level never played";
    Run("press STATS/OnCloseButtonClick");
    Run("press " + result + "/OnCloseButtonClick");

    // From the settings, which give way to the statistics and come back after them.
    const int rating = Data().PlayerRating;
    Run("press OnSettingsClick");
    Run("press SETTINGS/OnStatisticsButtonClick");
    // Only one window is listed: the settings are gone while the statistics are open, not lying
    // under them.
    EXPECT_EQ(State()["windows"], Json::array({"STATS"}));
    Run("press STATS/OnResetStatsClick");
    Run("press ALERT/OnCloseButtonClick");
    EXPECT_EQ(Text(WindowType::STATS, "AllGames"), "1") << "no keeps them";
    Run("press STATS/OnResetStatsClick");
    Run("press ALERT/OnOKButtonClick");
    EXPECT_EQ(Text(WindowType::STATS, "AllGames"), "0");
    EXPECT_EQ(Text(WindowType::STATS, "Rating"), "Your rating: " + std::to_string(rating));
    Run("press STATS/OnCloseButtonClick");
    EXPECT_EQ(State()["windows"], Json::array({"SETTINGS"}));

    Restart();
    Open(false);
    // Read back in a new run, so a reset done only in memory would show here as a count of 1 for
    // level 0.
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(Stats(level).GameCount, 0) << "the reset is in the file";
    EXPECT_EQ(Data().PlayerRating, rating);
}
