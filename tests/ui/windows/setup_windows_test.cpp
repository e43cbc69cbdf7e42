/*
 * The windows that lead to a new game are walked through here: the mode menu, then the difficulty
 * or the player names, and beside them the colour choice. The menu works on a copy of the game
 * settings and stores it on OK, while typed names are stored at once. A start is checked by the
 * names on both sides, the running session and the reported event. White means the second move
 * throughout, so a person who chose white becomes player two and the event says isFirst is
 * "false".
 */
#include <gtest/gtest.h>

#include "engine/toolkit/widgets/input_field.h"
#include "game/board/pins_data.h"
#include "game_window_fixture.h"
#include "ui/windows/setup/color_selection_item.h"
#include "ui/windows/setup/game_mode_popup.h"

using namespace DravikGame::UI;
using DravikModel::DifficultyLevel;
using DravikModel::PinType;

namespace {

// Adds typing into a name field and reading a parameter of a reported event, which the tests for
// names and game starts rely on.
class SetupWindows : public DravikTest::GameWindowTest {
protected:
    // Replaces the whole content of a field. The 20 backspaces are more than the names in these
    // tests need ("Player 1" has 8 characters), so passing an empty text leaves the field empty.
    void Type(const std::string& field, const std::string& text) {
        Press(WindowType::PLAYER_SELECT, field);
        // The keyboard goes to the field the tap selected.
        for (int i = 0; i < 20; ++i)
            world.events().Key(Engine::KeyCode::Backspace);
        world.events().Text(text);
        Frames(1);
    }
    // A missing event or parameter gives a readable marker, such as "<no game_start_ai>", so a
    // failed comparison says which of the two was absent.
    std::string Param(const std::string& event, const std::string& key) const {
        const auto* found = FindEvent(event);
        if (!found) return "<no " + event + ">";
        for (const auto& [name, value] : found->params)
            if (name == key) return value;
        return "<no " + key + ">";
    }
};

}  // namespace

TEST_F(SetupWindows, GameModeKeepsTheSettingsUntilOkAndThenStoresItsCopy) {
    // This is a pointer, so the comparisons below ask whether it is still the same settings
    // object. Closing the menu keeps the object, while OK puts the edited copy in its place.
    const auto before = Data().CurrGameSettings();
    int closed = 0;
    Show(MenuData{.closeCb = [&] { ++closed; }});
    EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{}) << "setting the toggles is silent";
    Press(WindowType::MENU, "OnEnemyToggleClick(false)");
    Press(WindowType::MENU, "OnColorToggleClick(false)");
    EXPECT_EQ(sounds->TakeNames(), (std::vector<std::string>{"click", "click"}));
    Press(WindowType::MENU, "OnCloseButtonClick");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Data().CurrGameSettings(), before);
    EXPECT_TRUE(Settings().IsAI);
    EXPECT_TRUE(Settings().IsWhite);

    // The same two clicks are made again, because the menu opens with the stored choice and not
    // with the one that was dropped.
    Show(MenuData{});
    Press(WindowType::MENU, "OnEnemyToggleClick(false)");
    Press(WindowType::MENU, "OnColorToggleClick(false)");
    Press(WindowType::MENU, "OnOKButtonClick");
    EXPECT_NE(Data().CurrGameSettings(), before);
    EXPECT_FALSE(Settings().IsAI);
    EXPECT_FALSE(Settings().IsWhite);
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::PLAYER_SELECT});
}

// The argument in a toggle's name is the value it stands for, so with IsAI false the toggle named
// with false is on. Pressing the toggle that is already on must neither flip the choice nor play a
// click.
TEST_F(SetupWindows, GameModeShowsTheSavedChoiceAndBothDiscColours) {
    Settings().IsAI = false;
    Settings().IsWhite = true;
    Show(MenuData{});
    auto* popup = Popup<GameModePopup>(WindowType::MENU);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Part(WindowType::MENU, "OnEnemyToggleClick(false)")->GetComponent<Engine::Toggle>()->isOn());
    EXPECT_FALSE(Part(WindowType::MENU, "OnEnemyToggleClick(true)")->GetComponent<Engine::Toggle>()->isOn());
    EXPECT_TRUE(Part(WindowType::MENU, "OnColorToggleClick(true)")->GetComponent<Engine::Toggle>()->isOn());
    Press(WindowType::MENU, "OnColorToggleClick(true)");
    EXPECT_TRUE(popup->Settings()->IsWhite) << "a click on the switch that is on changes nothing";
    EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{});
}

// Each step replaces the one before, so the stack holds one window at a time. Closing the
// difficulty choice therefore has to open the menu anew.
TEST_F(SetupWindows, AgainstTheComputerOkLeadsToTheDifficultyWhoseCloseReturnsToTheMenu) {
    Show(MenuData{});
    Press(WindowType::MENU, "OnOKButtonClick");
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::AI_SELECT});
    Press(WindowType::AI_SELECT, "OnCloseButtonClick");
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::MENU});
}

TEST_F(SetupWindows, ADifficultyNamesBothSidesAndStartsTheGame) {
    struct Case {
        int diff;
        bool isWhite;
        const char* one;
        const char* two;
        const char* isFirst;
    };
    // isWhite decides the seats: false puts "You" first, and true puts the computer first and
    // "You" second. isFirst is the opposite of isWhite in each row.
    for (const Case& c :
         {Case{1, false, "You", "AI Amateur", "true"}, Case{3, true, "AI Master", "You", "false"},
          Case{4, true, "AI Grandmaster", "You", "false"}}) {
        Settings().IsAI = true;
        Settings().IsWhite = c.isWhite;
        events.clear();
        Show(AiSelectData{});
        Press(WindowType::AI_SELECT, "OnDifficultyClick(" + std::to_string(c.diff) + ")");
        EXPECT_EQ(Settings().Players->PlayerOneName, c.one) << c.diff;
        EXPECT_EQ(Settings().Players->PlayerTwoName, c.two) << c.diff;
        EXPECT_EQ(Settings().DiffLevel, static_cast<DifficultyLevel>(c.diff));
        EXPECT_GT(Settings().GoodStepMultiplier, 0.0f) << "the level's multiplier is applied";
        EXPECT_EQ(Param("game_start_ai", "isFirst"), c.isFirst) << c.diff;
        EXPECT_TRUE(game->Session().IsRunning()) << c.diff;
        EXPECT_FALSE(IsOpen(WindowType::AI_SELECT)) << c.diff;
        // Every row uses a different level, so the count of each level starts at zero and is 1
        // after its own start.
        EXPECT_EQ(Stats(static_cast<DifficultyLevel>(c.diff)).GameCount, 1)
            << "the game is counted as started";
        // Takes the running game off the board, so that the next row proves its own start and not
        // the previous one.
        game->ClearField();
        Frames(1);
    }
}

TEST_F(SetupWindows, OnPlainWebTheHardLevelsLeadToTheAppInsteadOfAGame) {
    device->SetMobilePlatform(false);
    Show(AiSelectData{});
    EXPECT_NE(Part(WindowType::AI_SELECT, "AppMarker"), nullptr);
    for (int locked : {2, 3, 4}) {
        // Empties the record before each press, because a locked level has to stay silent.
        sounds->TakeNames();
        Press(WindowType::AI_SELECT, "OnDifficultyClick(" + std::to_string(locked) + ")");
        EXPECT_TRUE(IsOpen(WindowType::RATE)) << locked;
        EXPECT_EQ(Part(WindowType::RATE, "RateNever"), nullptr) << "without its never button";
        EXPECT_FALSE(game->Session().IsRunning()) << locked;
        EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{});
        // The rate window must be closed in each pass. Left open, it would satisfy the next IsOpen
        // check even if the press did nothing.
        manager->HideWindow(WindowType::RATE);
    }
    Press(WindowType::AI_SELECT, "OnDifficultyClick(1)");
    EXPECT_TRUE(game->Session().IsRunning());

    // The markers are decided when the window is built, so the platform is switched before it is
    // shown again.
    device->SetMobilePlatform(true);
    Show(AiSelectData{});
    EXPECT_EQ(Part(WindowType::AI_SELECT, "AppMarker"), nullptr) << "the markers only show on plain web";
}

TEST_F(SetupWindows, NamesStartAsNumberedPlayersAndFollowTheTyping) {
    Settings().IsAI = false;
    Show(PlayerSelectData{});
    auto field = [this](const char* name) {
        return Part(WindowType::PLAYER_SELECT, name)->GetComponent<Engine::InputField>()->text();
    };
    EXPECT_EQ(field("OnPl1NameEdit"), "Player 1");
    EXPECT_EQ(field("OnPl2NameEdit"), "Player 2");
    Type("OnPl1NameEdit", "Аня");
    // Typing writes the name to two places at once: the seat in the current game settings and the
    // remembered human name. The second is what fills the field when the window opens again.
    EXPECT_EQ(Settings().Players->PlayerOneName, "Аня");
    EXPECT_EQ(Data().HumanPlayerOneName, "Аня");
    Press(WindowType::PLAYER_SELECT, "OnCloseButtonClick");
    EXPECT_EQ(Data().HumanPlayerOneName, "Аня") << "kept without a game";
    Show(PlayerSelectData{});
    EXPECT_EQ(field("OnPl1NameEdit"), "Аня");
}

TEST_F(SetupWindows, AnEmptyNameIsRefusedButBlanksAreAName) {
    Settings().IsAI = false;
    // With IsWhite false the second field belongs to player two, so the final check can read
    // PlayerTwoName. With white the names would trade seats.
    Settings().IsWhite = false;
    Show(PlayerSelectData{});
    Type("OnPl2NameEdit", "");
    Press(WindowType::PLAYER_SELECT, "OnOKButtonClick");
    EXPECT_TRUE(IsOpen(WindowType::PLAYER_SELECT));
    EXPECT_EQ(PhraseIn(WindowType::INFO, "Text"), "empty_name");
    EXPECT_FALSE(game->Session().IsRunning());
    manager->HideWindow(WindowType::INFO);
    // Two blanks pass because the name is tested for being empty and is not trimmed. They are
    // stored exactly as typed.
    Type("OnPl2NameEdit", "  ");
    Press(WindowType::PLAYER_SELECT, "OnOKButtonClick");
    EXPECT_TRUE(game->Session().IsRunning());
    EXPECT_EQ(Settings().Players->PlayerTwoName, "  ");
}

// The first field belongs to the person who chose the side, not to player one. With white chosen,
// "Ann" from the first field goes to seat two and "Bob" to seat one. The remembered names stay in
// field order, so HumanPlayerOneName is still "Ann".
TEST_F(SetupWindows, NamesOkPutsTheFirstNameOnTheChosenSideResetsTheScoreAndSaves) {
    Settings().IsAI = false;
    Settings().IsWhite = true;
    Settings().Players->PlayerOneScore = 2;
    Show(PlayerSelectData{});
    Type("OnPl1NameEdit", "Ann");
    Type("OnPl2NameEdit", "Bob");
    Press(WindowType::PLAYER_SELECT, "OnOKButtonClick");
    EXPECT_EQ(Settings().Players->PlayerOneName, "Bob");
    EXPECT_EQ(Settings().Players->PlayerTwoName, "Ann") << "white moves second, as player two";
    EXPECT_EQ(Settings().Players->PlayerOneScore, 0);
    EXPECT_EQ(Param("game_start_human", "isFirst"), "false");
    EXPECT_TRUE(game->Session().IsRunning());
    EXPECT_FALSE(IsOpen(WindowType::PLAYER_SELECT));
    // A second data object loads from the same folder, so these checks see what was written to
    // disk and not what is held in memory.
    DravikGame::GData stored{Engine::DataFolder::Current()};
    stored.Load();
    EXPECT_EQ(stored.HumanPlayerOneName, "Ann");
    EXPECT_EQ(stored.CurrGameSettings()->Players->PlayerTwoName, "Ann");
}

TEST_F(SetupWindows, TheColourWindowLeavesOutTheOtherPlayersColourAndMarksTheOwn) {
    Data().PlayerOnePin = PinType::RED;
    Data().PlayerTwoPin = PinType::YELLOW;
    for (bool playerOne : {true, false}) {
        // The opponent's colour is missing from the list, so the two players cannot pick the same
        // one. The nine offers include the player's own colour, which is the single one marked.
        Show(ColorSelData{.isPlayerOne = playerOne});
        std::vector<PinType> offered, selected;
        for (auto* item : Window(WindowType::COLOR_SEL)->GetComponentsInChildren<ColorSelectionItem>()) {
            offered.push_back(item->Type);
            if (item->IsSelected()) selected.push_back(item->Type);
        }
        EXPECT_EQ(offered.size(), 9u) << playerOne;
        EXPECT_EQ(std::count(offered.begin(), offered.end(), playerOne ? PinType::YELLOW : PinType::RED), 0);
        EXPECT_EQ(selected, std::vector<PinType>{playerOne ? PinType::RED : PinType::YELLOW});
        EXPECT_EQ(PhraseIn(WindowType::COLOR_SEL, "Player"), playerOne ? "first_player" : "second_player");
        manager->HideWindow(WindowType::COLOR_SEL);
        Frames(1);
    }
}

TEST_F(SetupWindows, ChoosingAColourStoresItAndClosesTheWindow) {
    Data().PlayerOnePin = PinType::RED;
    int closed = 0;
    Show(ColorSelData{.isPlayerOne = false, .closeCb = [&] { ++closed; }});
    // The button's name is built from the pin type, so the test follows the naming used by the
    // window. Only player two's pin may change, since the window was opened for that player.
    Press(WindowType::COLOR_SEL, "OnColorClick(" + DravikGame::PinTypeName(PinType::GREEN) + ")");
    EXPECT_EQ(Data().PlayerTwoPin, PinType::GREEN);
    EXPECT_EQ(Data().PlayerOnePin, PinType::RED);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsOpen(WindowType::COLOR_SEL));
}
