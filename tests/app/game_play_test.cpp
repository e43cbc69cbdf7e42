// Whole games through the headless app: against the computer at every level from both sides,
// between two people, a draw, giving up, pausing, the keyboard and the history record.
#include <gtest/gtest.h>

#include "app/game_scenario.h"
#include "engine/toolkit/localization/localization.h"
#include "engine/toolkit/widgets/input_field.h"
#include "game/board/base_field_cell.h"
#include "model/utils/text_format.h"
#include "support/temp_dir.h"

using namespace DravikGame;
using DravikCore::EndGameStatus;
using Json = nlohmann::ordered_json;

namespace {

// Adds nothing to the scenario it derives from; it gives the tests below their suite name and
// their access to helpers such as Load, Run, Play and State.
struct GamePlay : DravikTest::GameScenario {};

// A full board without four in a row, as screen columns in the order they are played.
const std::vector<int> DRAWN_GAME = {1, 4, 6, 6, 6, 0, 2, 0, 3, 6, 3, 3, 5, 3, 6, 1, 0, 3, 0, 4, 3,
                                     5, 0, 6, 5, 2, 2, 5, 1, 2, 2, 0, 2, 5, 4, 5, 4, 4, 4, 1, 1, 1};

}  // namespace

// Eight games run one after another in the same app, so the counters keep growing. Each game is
// therefore judged by its difference from the numbers taken just before it started.
TEST_F(GamePlay, EveryLevelFromBothSidesEndsWithTheRightWindowAndOneRecordedResult) {
    ASSERT_TRUE(ready);
    Load();
    for (int level = 0; level < 4; ++level) {
        for (const bool humanFirst : {true, false}) {
            SCOPED_TRACE("level " + std::to_string(level) +
                         (humanFirst ? ", human first" : ", computer first"));
            // The game before leaves one of three result windows open, and its new game button
            // leads to the menu. On the first pass none is open, so the menu is opened from the
            // main screen instead.
            if (IsOpen(WindowType::RES_WIN_VS_AI)) Run("press RES_WIN_VS_AI/OnNewGameButtonClick");
            if (IsOpen(WindowType::RES_LOSE_VS_AI)) Run("press RES_LOSE_VS_AI/OnNewGameButtonClick");
            if (IsOpen(WindowType::RES_DRAW)) Run("press RES_DRAW/OnNewGameButtonClick");
            if (!IsOpen(WindowType::MENU)) Run("press OnMenuClick");
            Run("press MENU/OnEnemyToggleClick(true)");
            // The toggle's value says that the human moves second, hence the reversed true and
            // false.
            Run(humanFirst ? "press MENU/OnColorToggleClick(false)" : "press MENU/OnColorToggleClick(true)");
            Run("press MENU/OnOKButtonClick");
            // A copy, because the counters change during the game; the reference taken after the
            // game reads the live ones.
            const DravikModel::GameStats before = Stats(level);
            Run("press AI_SELECT/OnDifficultyClick(" + std::to_string(level) + ")");
            ASSERT_TRUE(Game().Session().IsRunning());
            EXPECT_EQ(Game().Session().IsFirstPlayer(), humanFirst);
            EXPECT_EQ(Stats(level).GameCount, before.GameCount + 1) << "counted when it starts";

            PlayUntilAWindowOpens();
            const DravikModel::GameStats& stats = Stats(level);
            ASSERT_TRUE(Game().Session().Rules().IsGameEnded());
            const EndGameStatus end = Game().Session().EndStatus();
            // Player one is whoever moves first, so the human won when "player one won" and "human
            // first" agree. With the computer first and PLAYER_2_WON both are false, which makes
            // it a human win. A draw gives no meaningful value here, so it is tested before this
            // one is used.
            const bool humanWon = (end == EndGameStatus::PLAYER_1_WON) == humanFirst;
            if (end == EndGameStatus::DRAW) {
                EXPECT_EQ(TopWindow(), "RES_DRAW");
                EXPECT_EQ(stats.GameDrawCount, before.GameDrawCount + 1);
            } else if (humanWon) {
                EXPECT_EQ(TopWindow(), "RES_WIN_VS_AI");
                EXPECT_EQ(stats.GameWonCount, before.GameWonCount + 1);
            } else {
                EXPECT_EQ(TopWindow(), "RES_LOSE_VS_AI");
                EXPECT_EQ(stats.GameLoseCount, before.GameLoseCount + 1);
                EXPECT_TRUE(HasCallback(WindowType::RES_LOSE_VS_AI, "watchedCb"))
                    << "a second attempt offered";
                EXPECT_EQ(WindowData("withSecondAttempt"), "True");
            }
            // Together with the branch above, which saw one counter rise by one, this shows that
            // the result was not also booked under another outcome.
            EXPECT_EQ(stats.GameWonCount + stats.GameLoseCount + stats.GameDrawCount,
                      before.GameWonCount + before.GameLoseCount + before.GameDrawCount + 1);
            EXPECT_EQ(WindowData("moves"),
                      std::to_string(Game().Session().PlayerOneMoves() + Game().Session().PlayerTwoMoves()));
            EXPECT_EQ(WindowData("rating"), std::to_string(Data().PlayerRating))
                << "the rating after the game";
            EXPECT_EQ(WindowData("points"), std::to_string(Data().LastPts));
            if (end != EndGameStatus::DRAW) {
                EXPECT_EQ(WindowData("difficulty"), Utils::GetAiNameByDiff(level));
            }
            EXPECT_FALSE(Game().Session().IsRunning());
            EXPECT_EQ(State()["turnMarks"], Json::array({false, false})) << "no turn ring after the end";
        }
    }
}

TEST_F(GamePlay, TwoPeopleTakeTurnsAndTheWinnerIsNamedWithoutStatistics) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    ASSERT_TRUE(Game().Session().IsRunning());
    const auto& players = *Data().CurrGameSettings()->Players;
    // Black (player one) fills the leftmost column, white the next one.
    Play({0, 1, 0, 1, 0, 1});
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(Game().Session().PlayerOneMoves(), 3);
    EXPECT_EQ(Game().Session().PlayerTwoMoves(), 3);
    EXPECT_TRUE(Game().Session().IsBlack());
    EXPECT_EQ(State()["turnMarks"], Json::array({true, false})) << "the ring on the side to move";
    Play({2});
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(State()["turnMarks"], Json::array({false, true}));
    // White plays column 4, out of the way, and black puts a fourth disc on column 0. Black has
    // then played 0, 0, 0, 2 and 0, the five moves expected on the screen counter.
    Play({4, 0});
    ASSERT_TRUE(WaitForTurn(4));
    ASSERT_EQ(TopWindow(), "RES_HUMAN");
    EXPECT_EQ(State()["turnMarks"], Json::array({false, false})) << "no turn ring after the end";
    EXPECT_EQ(WindowData("name"), players.PlayerOneName);
    EXPECT_EQ(Game().Screen().playerOneStepsTxt->GetText(), "5") << "the winning move is counted on screen";
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(Stats(level).GameCount, 0) << "games between people are not counted";
    EXPECT_EQ(WindowData("rating"), "<none>") << "the rating is the player's against the computer";
    // The same sides again: the winner keeps black, whose score comes first.
    Run("press RES_HUMAN/OnReplay2ndButtonClick");
    ASSERT_TRUE(Game().Session().IsRunning());
    EXPECT_EQ(Game().Screen().sessionCounter->GetText(), "1:0");
}

// Plays the same steps with the colour toggle in both positions. The first field belongs to the
// same person each time, so its caption, its disc and the player slot its name goes to must change
// together.
TEST_F(GamePlay, TheNamesWindowShowsEachNamesSideAndTheNamesPlayThem) {
    ASSERT_TRUE(ready);
    Load();
    struct Case {
        bool youMoveSecond;
        const char* firstCaption;
        const char* secondCaption;
    };
    for (const Case& c :
         {Case{true, "Moves second", "Moves first"}, Case{false, "Moves first", "Moves second"}}) {
        SCOPED_TRACE(c.firstCaption);
        // The case before ends by giving up, which leaves this result window open over the main
        // screen.
        if (IsOpen(WindowType::RES_HUMAN)) Run("press RES_HUMAN/OnCloseButtonClick");
        Run("press OnMenuClick");
        Run("press MENU/OnEnemyToggleClick(false)");
        Run(c.youMoveSecond ? "press MENU/OnColorToggleClick(true)" : "press MENU/OnColorToggleClick(false)");
        Run("press MENU/OnOKButtonClick");
        ASSERT_EQ(TopWindow(), "PLAYER_SELECT");
        Engine::GameObject& window = *Windows().OpenedWindows().at(WindowType::PLAYER_SELECT);
        auto text = [&window](const char* name) {
            return window.FindInChildren(name)->GetComponent<Engine::Text>()->GetText();
        };
        EXPECT_EQ(text("FirstPlayer"), c.firstCaption);
        EXPECT_EQ(text("SecondPlayer"), c.secondCaption);
        // Each field's disc is its side's: black's moves first.
        const auto* black = Game().Pins()->GetPinByType(Data().PlayerOnePin).get();
        const auto* firstPin = window.FindInChildren("OnPl1NameEdit")->FindChild("Pin");
        // Sprites are compared by identity: the first field must hold the very sprite of player
        // one's pin when that person moves first, and a different one otherwise.
        EXPECT_EQ(firstPin->GetComponent<Engine::Image>()->sprite.get() == black, !c.youMoveSecond);
        // Read before OK is pressed, while the window still has the field to ask.
        const std::string firstName =
            window.FindInChildren("OnPl1NameEdit")->GetComponent<Engine::InputField>()->text();
        Run("press PLAYER_SELECT/OnOKButtonClick");
        ASSERT_TRUE(Game().Session().IsRunning());
        EXPECT_EQ(c.youMoveSecond ? Data().CurrGameSettings()->Players->PlayerTwoName
                                  : Data().CurrGameSettings()->Players->PlayerOneName,
                  firstName)
            << "the first name plays the side its field showed";
        EXPECT_EQ(Game().Screen().playerOneName->GetText(), Data().CurrGameSettings()->Players->PlayerOneName)
            << "player one's panel is the side moving first";
        // Gives the game up through the pause window and its confirmation, so that the next case
        // can start from the menu again.
        Run("press OnMenuClick");
        Run("press PAUSE/OnOKButtonClick");
        Run("press ALERT/OnOKButtonClick");
    }
}

TEST_F(GamePlay, AFullBoardBetweenPeopleIsADrawWithHalfAPointEachOutsideTheStatistics) {
    ASSERT_TRUE(ready);
    Load();
    // The last game against the computer was at the master's level.
    Data().CurrGameSettings()->DiffLevel = DravikModel::DifficultyLevel::MASTER;
    StartTwoPlayers();
    // The 42 moves fill the six rows of seven columns, which the move count below confirms.
    Play(DRAWN_GAME);
    // A draw opens its window at once, with no line.
    Run("frames 30");
    ASSERT_EQ(TopWindow(), "RES_DRAW");
    EXPECT_EQ(WindowData("withStatsBtn"), "False");
    EXPECT_EQ(WindowData("rating"), "<none>") << "no rating line";
    EXPECT_EQ(WindowData("moves"), "42");
    for (int level = 0; level < 4; ++level) {
        const DravikModel::GameStats& stats = Stats(level);
        // The counters do not go below zero, so a zero sum means that none of the four was
        // touched. Looking at each level also catches a result booked under the level set above.
        EXPECT_EQ(stats.GameCount + stats.GameDrawCount + stats.GameLoseCount + stats.GameWonCount, 0)
            << "level " << level;
    }
    EXPECT_EQ(Data().PlayerRating, GData::INITIAL_RATING);
    EXPECT_EQ(Game().Screen().winLine->winLineImage.get(), nullptr);
    Run("press RES_DRAW/OnReplay2ndButtonClick");
    EXPECT_EQ(Game().Screen().sessionCounter->GetText(), "0.5:0.5");
}

// Gives up twice in the same app, first against the computer and then between two people, and then
// starts a third game to see that nothing of the abandoned ones still reacts.
TEST_F(GamePlay, GivingUpRecordsOneLossAgainstTheComputerAndNamesTheOtherSideBetweenPeople) {
    ASSERT_TRUE(ready);
    Load();
    StartVsComputer(2, true);
    Play({3});
    // Waits for the computer's reply, so the game is given up on the human's own turn.
    ASSERT_TRUE(WaitForTurn());
    Run("press OnMenuClick");
    ASSERT_EQ(TopWindow(), "PAUSE");
    Run("press PAUSE/OnOKButtonClick");
    Run("press ALERT/OnOKButtonClick");
    // Comparing the whole list shows that the pause and confirmation windows have closed, not just
    // that the result is open.
    EXPECT_EQ(Windows().OpenWindowsInDrawOrder(), std::vector<WindowType>{WindowType::RES_LOSE_VS_AI});
    bool boardShown = true;
    Game().Cells().ForEach(
        [&](BaseFieldCell& cell) { boardShown = boardShown && cell.gameObject().activeSelf(); });
    EXPECT_TRUE(boardShown) << "the board the pause hid shows again under the result";
    // Unlike a game lost on the board, a game given up offers no second attempt, so neither the
    // flag nor the callback may be there.
    EXPECT_EQ(WindowData("withSecondAttempt"), "False");
    EXPECT_FALSE(HasCallback(WindowType::RES_LOSE_VS_AI, "watchedCb"));
    EXPECT_EQ(Stats(2).GameLoseCount, 1);
    EXPECT_EQ(Stats(2).GameCount, 1);

    Run("press RES_LOSE_VS_AI/OnNewGameButtonClick");
    Run("press MENU/OnEnemyToggleClick(false)");
    Run("press MENU/OnOKButtonClick");
    Run("press PLAYER_SELECT/OnOKButtonClick");
    Play({2});
    ASSERT_TRUE(WaitForTurn());
    ASSERT_FALSE(Game().Session().IsBlack()) << "white to move";
    Run("press OnMenuClick");
    Run("press PAUSE/OnOKButtonClick");
    Run("press ALERT/OnOKButtonClick");
    ASSERT_EQ(TopWindow(), "RES_HUMAN");
    EXPECT_EQ(WindowData("name"), Data().CurrGameSettings()->Players->PlayerOneName) << "black wins";
    // Still the one loss from the first game: giving up between people leaves the statistics
    // alone.
    EXPECT_EQ(Stats(2).GameLoseCount, 1);

    // The next game hears each drag step once, whatever the given-up game left subscribed: a drag
    // over one column moves the pointer one column.
    Run("press RES_HUMAN/OnReplay1stButtonClick");
    ASSERT_TRUE(WaitForTurn());
    Run("drag " + ColumnPoint(3) + " " + ColumnPoint(4) + " 0.3");
    Run("wait 0.6");
    EXPECT_EQ(Discs(), 1);
    // Screen columns run against engine columns, so screen column 4 is engine column 6 - 4 = 2.
    // Had the drag step been heard twice, the disc would lie one further, in engine column 1.
    EXPECT_EQ(Game().Session().Rules().GameField()[0][2], DravikCore::CellType::PLAYER_1);
}

TEST_F(GamePlay, PausingDuringTheComputersPauseHoldsItsMoveUntilTheGameResumes) {
    ASSERT_TRUE(ready);
    Load();
    StartVsComputer(0, true);
    Play({3});
    Run("wait 0.45");  // the disc has landed; the computer thinks for 0.5 s at least
    // Makes sure that the pause really falls inside the computer's turn; if its move were already
    // made, the checks below would prove nothing.
    ASSERT_TRUE(Game().Session().FieldBlocked());
    const float clock = Game().Session().PlayerTwoGameTime();
    const float ads = Game().CurrAdsTime();
    Run("press OnMenuClick");
    ASSERT_TRUE(IsOpen(WindowType::PAUSE));
    // Far longer than what is left of the delay, so a timer that ran on under the window would
    // have placed the second disc.
    Run("wait 3");
    EXPECT_EQ(Discs(), 1) << "no move while the pause window is open";
    EXPECT_FLOAT_EQ(Game().Session().PlayerTwoGameTime(), clock) << "the clocks stand still";
    // The margin of 0.1 s below the three seconds waited allows for rounding to frames.
    EXPECT_GT(Game().CurrAdsTime(), ads + 2.9f) << "the ads timer does not";
    bool hidden = true;
    // The flag starts true and is combined over the cells, so one cell left visible is enough to
    // fail the check.
    Game().Cells().ForEach([&](BaseFieldCell& cell) { hidden = hidden && !cell.gameObject().activeSelf(); });
    EXPECT_TRUE(hidden) << "the board is hidden while paused";

    Run("press PAUSE/OnCloseButtonClick");
    Run("wait 1.6");
    EXPECT_EQ(Discs(), 2) << "the rest of the delay ran after the pause";
    EXPECT_GT(Game().Session().PlayerTwoGameTime(), clock);
}

TEST_F(GamePlay, AFullColumnTakesNoMoveAndTheBoardStaysOpen) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    Play({5, 5, 5, 5, 5, 5});
    ASSERT_TRUE(WaitForTurn());
    // Reading the state also empties its list of sounds. This call discards those of the six
    // drops, so that the next one reports just what the tap on the full column caused.
    State();
    TapColumn(5);
    const Json state = State();
    EXPECT_EQ(state["sounds"], Json::array()) << "no drop sound";
    // Six discs make three each; a refused tap must not count as a fourth move.
    EXPECT_EQ(state["playerOneMoves"], 3);
    EXPECT_FALSE(state["fieldBlocked"].get<bool>());
    EXPECT_FALSE(Game().Pointer()->IsActive()) << "the pointer disappears";
    Play({4});
    Run("wait 0.6");
    EXPECT_EQ(Discs(), 7);
}

TEST_F(GamePlay, TheDropSoundPlaysWhenTheDiscLandsAndTheDiscSettlesAfterIt) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    ASSERT_TRUE(WaitForTurn());
    State();
    TapColumn(3);
    EXPECT_EQ(State()["sounds"], Json::array()) << "silent at the release";
    DropPointer& pointer = *Game().Pointer();
    Json sounds = Json::array();
    // Goes one frame at a time and stops at the first sound, since the position has to be checked
    // in that very frame: a longer step would let the disc settle first. The limit of 60 frames
    // keeps a missing sound from looping forever.
    for (int frame = 0; frame < 60 && sounds.empty(); ++frame) {
        Run("frames 1");
        sounds = State()["sounds"];
    }
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0].get<std::string>().starts_with("add"));
    // The end point of the running animation is the height of the target cell, so no board
    // coordinates are needed here.
    const float landed = pointer.tweener->to.y;
    EXPECT_NEAR(pointer.GetTransform().LocalPosition().y, landed, 25)
        << "the sound comes as the disc reaches its cell";
    EXPECT_TRUE(pointer.IsDropping()) << "and it settles afterwards";
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(State()["sounds"], Json::array()) << "one sound a drop";
}

TEST_F(GamePlay, TheKeyboardMovesThePointerAndDrops) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    ASSERT_TRUE(WaitForTurn());
    Run("key 1");  // the leftmost column of the screen
    ASSERT_TRUE(WaitForTurn());
    Run("key right");  // shows the pointer where it is
    Run("key right");
    Run("key right");
    Run("key left");
    // The first right only shows the pointer at column 0; the others take it to 1, 2 and back to
    // 1, where space drops white's disc.
    Run("key space");
    ASSERT_TRUE(WaitForTurn());
    Run("key 7");
    ASSERT_TRUE(WaitForTurn());
    const Json state = State();
    // Keys 1 and 7 put black in screen columns 0 and 6, engine columns 6 and 0, and white's screen
    // column 1 is engine column 5.
    EXPECT_EQ(state["board"][0], Json::parse("[1, 0, 0, 0, 0, 2, 1]"))
        << "engine columns count from the right";
    Run("press OnMenuClick");
    Run("key 4");
    EXPECT_EQ(Discs(), 3) << "keys do not play under a window";
}

TEST_F(GamePlay, ASavedGameKeepsItsMovesPlayersAndWinningLine) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    // Black's four discs stand in screen column 0, which is engine column 6, on rows 0 to 3. Hence
    // the line expected from (0, 6) to (3, 6), and four of the seven moves.
    Play({0, 1, 0, 1, 0, 1, 0});
    ASSERT_TRUE(WaitForTurn(4));
    ASSERT_EQ(TopWindow(), "RES_HUMAN");
    Run("press RES_HUMAN/OnSaveToHistoryClick");
    const auto record = Data().GameHistory()->GetLastHistory();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->AllMoves.size(), 7u);
    EXPECT_EQ(record->EndGameStatus, EndGameStatus::PLAYER_1_WON);
    EXPECT_EQ(record->PlayerOneName, Game().Screen().playerOneName->GetText());
    EXPECT_EQ(record->PlayerOnePin, Data().PlayerOnePin);
    EXPECT_EQ(record->PlayerOneMoves, 4);
    EXPECT_EQ(record->WinLineStart, DravikModel::Coord(0, 6));
    EXPECT_EQ(record->WinLineEnd, DravikModel::Coord(3, 6));
    EXPECT_FLOAT_EQ(record->PlayerOneTime, Game().Session().PlayerOneGameTime());
    // Looks in the file itself, because the checks above would also pass if the record were kept
    // in memory alone.
    EXPECT_NE(DravikTest::ReadFile(data / "history.dat").find("\"wls\""), std::string::npos);
}
