/*
 * Drives the history list and the replay window with saved games made on the spot. AddGame puts a
 * record straight into the player's history, a window is opened over it, parts are clicked or
 * pressed by name, and the outcome is read back from rows, board cells, texts and, where it
 * matters, the history file. Records are shared pointers, so tests can compare identity and also
 * damage or extend a record after adding it. Time moves only through the fixture's Frames and
 * Seconds, which the automatic play and the sliced review depend on. The last tests cover the
 * review and the texts made from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_window_fixture.h"
#include "model/utils/date_format.h"
#include "ui/windows/history/history_list_screen.h"
#include "ui/windows/history/history_view_screen.h"
#include "ui/windows/history/review_texts.h"

using namespace DravikGame::UI;
using DravikCore::EndGameStatus;
using DravikModel::Coord;
using DravikModel::GameHistorySave;

namespace {

// Player one's vertical four in the board's column 3, player two answering in column 2.
const std::vector<Coord> VERTICAL_WIN = {{0, 3}, {0, 2}, {1, 3}, {1, 2}, {2, 3}, {2, 2}, {3, 3}};

// The first `count` cells of the board row by row: moves without a line.
std::vector<Coord> Moves(int count) {
    // The players alternate along the cells, so equal colours meet only on diagonals. Three full
    // rows, 21 moves, are the limit: the 22nd, at {3, 0}, would join {2, 1}, {1, 2} and {0, 3},
    // all of them the second player's.
    std::vector<Coord> moves;
    for (int i = 0; i < count; ++i)
        moves.emplace_back(i / 7, i % 7);
    return moves;
}

class HistoryWindows : public DravikTest::GameWindowTest {
protected:
    using Record = std::shared_ptr<GameHistorySave>;

    // The status is taken as given and not checked against the moves, so a test can store any
    // result with any moves. The total time is always 50 + 34 = 84 seconds, which the list shows
    // as 01:24.
    Record AddGame(std::vector<Coord> moves, EndGameStatus status, const std::string& one = "Ann",
                   const std::string& two = "Bob") {
        auto record = std::make_shared<GameHistorySave>();
        // Read before the vector is moved from. An odd count gives the extra move to player one,
        // who starts: 7 moves split into (7 + 1) / 2 = 4 and 7 / 2 = 3.
        const int count = static_cast<int>(moves.size());
        record->AllMoves = std::move(moves);
        record->EndGameStatus = status;
        record->PlayerOneName = one;
        record->PlayerTwoName = two;
        record->PlayerOnePin = DravikModel::PinType::RED;
        record->PlayerTwoPin = DravikModel::PinType::YELLOW;
        record->PlayerOneMoves = (count + 1) / 2;
        record->PlayerTwoMoves = count / 2;
        record->PlayerOneTime = 50;
        record->PlayerTwoTime = 34;
        record->GameDate = 134000000000000000;
        // The ends of the line fit VERTICAL_WIN, whatever moves were passed. A draw leaves both
        // unset.
        if (status != EndGameStatus::DRAW) {
            record->WinLineStart = {0, 3};
            record->WinLineEnd = {3, 3};
        }
        // Adds to the history in memory; a test that looks at the file beforehand calls
        // Data().Save() itself.
        Data().GameHistory()->Add(record);
        return record;
    }
    Record AddWin() { return AddGame(VERTICAL_WIN, EndGameStatus::PLAYER_1_WON); }

    HistoryListScreen* List() { return Popup<HistoryListScreen>(WindowType::HISTORY_LIST); }
    HistoryViewScreen* Viewer() { return Popup<HistoryViewScreen>(WindowType::HISTORY_VIEW); }
    void OpenList() { Show(HistoryListData{}); }
    void OpenViewer(const Record& record) { Show(HistoryViewData{.save = record}); }
    // The index is that of the game in the list, not a place on the screen, and only games in or
    // near view have a row. Fetch the row again after scrolling or deleting, since rows are pooled
    // and reused.
    HistoryListItem& Row(int index) {
        auto found = List()->Rows().find(index);
        EXPECT_NE(found, List()->Rows().end()) << "no row " << index;
        return *found->second;
    }
    // A missing part comes back as a marker such as "<no Score>", so a comparison fails with the
    // part's name instead of following a null pointer.
    static std::string TextOf(Engine::Component& row, const std::string& name) {
        Engine::GameObject* part = row.gameObject().FindInChildren(name);
        Engine::Text* text = part ? part->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "<no " + name + ">";
    }
    // Asks for the state in the hierarchy, so a part under a hidden parent counts as hidden too.
    static bool Shown(Engine::Component& row, const std::string& name) {
        Engine::GameObject* part = row.gameObject().FindInChildren(name);
        return part && part->activeInHierarchy();
    }
    // A missing part or button also gives false, so an EXPECT_FALSE on this does not prove that
    // the button exists.
    bool Interactable(WindowType type, const std::string& name) {
        Engine::GameObject* part = Part(type, name);
        auto* button = part ? part->GetComponent<Engine::Button>() : nullptr;
        return button && button->interactable;
    }
    // Counts existing rows only: a selected game that has scrolled out of view adds nothing,
    // although it is still the current one.
    int SelectedRows() {
        int selected = 0;
        for (const auto& [index, row] : List()->Rows())
            selected += row->IsSelected();
        return selected;
    }
    // The raw text, unparsed, so that a search finds a name wherever it is left in the file. A
    // file that cannot be opened reads as empty.
    std::string HistoryFile() const {
        std::ifstream in(dir / "data" / "history.dat");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The cells that show a disc.
    int DiscsShown() {
        // Looks at the pin image of each cell rather than at currStep, so the drawn board is
        // checked independently of the viewer's own counter.
        int shown = 0;
        Viewer()->Cells().ForEach([&shown](DravikGame::BaseFieldCell& cell) {
            Engine::GameObject* pin = cell.gameObject().FindChild("Pin");
            shown += pin && pin->GetComponent<Engine::Image>()->enabled();
        });
        return shown;
    }
    // A missing line part also gives 0, so 0 covers both "no line" and "a line without length".
    float WinLineLength() {
        Engine::GameObject* line = Part(WindowType::HISTORY_VIEW, "WinLineImage");
        return line ? line->transform().SizeDelta().x : 0.0f;
    }
    // The step rows as "number player column".
    std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (const auto& row : Viewer()->StepItems())
            steps.push_back(TextOf(*row, "StepNum") + " " + TextOf(*row, "PlayerName") + " " +
                            TextOf(*row, "ColumnNum"));
        return steps;
    }
    std::string StepCount() { return TextIn(WindowType::HISTORY_VIEW, "StepCountText"); }
};

TEST_F(HistoryWindows, RowsShowTheScoreAndUnderlineTheWinner) {
    struct Case {
        EndGameStatus status;
        std::string score;
        bool oneUnderlined, twoUnderlined;
    };
    const Case cases[] = {{EndGameStatus::PLAYER_1_WON, "1:0", true, false},
                          {EndGameStatus::PLAYER_2_WON, "0:1", false, true},
                          {EndGameStatus::DRAW, "0.5:0.5", false, false}};
    // All three games have the same moves, so the status alone has to account for the different
    // scores and underlines.
    for (const Case& c : cases)
        AddGame(Moves(8), c.status);
    OpenList();
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        HistoryListItem& row = Row(i);
        EXPECT_EQ(TextOf(row, "Score"), c.score);
        EXPECT_EQ(TextOf(row, "PlayerOneName"), "Ann");
        EXPECT_EQ(TextOf(row, "PlayerTwoName"), "Bob");
        // Both names have a child called "Underline", so each is looked up below its own name.
        EXPECT_EQ(row.gameObject().FindChild("PlayerOneName")->FindChild("Underline")->activeSelf(),
                  c.oneUnderlined)
            << c.score;
        EXPECT_EQ(row.gameObject().FindChild("PlayerTwoName")->FindChild("Underline")->activeSelf(),
                  c.twoUnderlined)
            << c.score;
    }
    EXPECT_FALSE(Part(WindowType::HISTORY_LIST, "EmptyText"));
}

TEST_F(HistoryWindows, AnEmptyHistoryShowsItsTextAndNoRows) {
    OpenList();
    EXPECT_TRUE(Part(WindowType::HISTORY_LIST, "EmptyText"));
    EXPECT_TRUE(List()->Rows().empty());
    EXPECT_TRUE(Part(WindowType::HISTORY_LIST, "SelectGameText"));
    EXPECT_FALSE(Interactable(WindowType::HISTORY_LIST, "OnOKButtonClick"));
}

TEST_F(HistoryWindows, SelectingShowsTheDetailsAndSelectingAgainDeselects) {
    AddGame(Moves(8), EndGameStatus::DRAW);
    const Record second = AddWin();
    OpenList();
    EXPECT_FALSE(Part(WindowType::HISTORY_LIST, "TextsGroup"));

    // The second click must move the selection, not add to it: one selected row remains, and it is
    // the second game's.
    Row(0).OnClick();
    Row(1).OnClick();
    EXPECT_EQ(List()->CurrentSave(), second);
    EXPECT_EQ(SelectedRows(), 1);
    EXPECT_TRUE(Row(1).IsSelected());
    EXPECT_TRUE(Interactable(WindowType::HISTORY_LIST, "OnOKButtonClick"));
    EXPECT_FALSE(Part(WindowType::HISTORY_LIST, "SelectGameText"));
    const std::string date = TextIn(WindowType::HISTORY_LIST, "DateText");
    EXPECT_EQ(date.rfind("Date: ", 0), 0u) << date;
    // "Date: " is 6 characters long, so substr(6) leaves the bare date, which has to appear again
    // behind the game's name.
    EXPECT_EQ(TextIn(WindowType::HISTORY_LIST, "GameTypeText"), "Dravik, " + date.substr(6));
    EXPECT_EQ(TextIn(WindowType::HISTORY_LIST, "GameInfoText"), Translate("game_time_2") + " 01:24, 7 moves");

    Row(1).OnClick();
    EXPECT_EQ(List()->CurrentSave(), nullptr);
    EXPECT_EQ(SelectedRows(), 0);
    EXPECT_FALSE(Interactable(WindowType::HISTORY_LIST, "OnOKButtonClick"));
    EXPECT_FALSE(Part(WindowType::HISTORY_LIST, "TextsGroup"));
    EXPECT_TRUE(Part(WindowType::HISTORY_LIST, "SelectGameText"));
}

TEST_F(HistoryWindows, RussianDetailsUseThePluralOfMoves) {
    // The language is set both in the player's data and in the localization, before the window
    // opens and builds its texts.
    Data().langID = Engine::SystemLanguage::Russian;
    Engine::Localization::Current().SetCurrentLanguage("Russian");
    // Russian picks the form by the last digits: 21 takes the singular, 3 the form for two to
    // four, and 12 the general plural, because 11 to 14 are exceptions to the last-digit rule.
    const std::pair<int, std::string> cases[] = {{21, "ход"}, {12, "ходов"}, {3, "хода"}};
    for (const auto& [moves, word] : cases)
        AddGame(Moves(moves), EndGameStatus::DRAW);
    OpenList();
    for (int i = 0; i < 3; ++i) {
        // Each click moves the selection on to game i, so the details read next belong to that
        // game.
        Row(i).OnClick();
        EXPECT_EQ(
            TextIn(WindowType::HISTORY_LIST, "GameInfoText"),
            Translate("game_time_2") + " 01:24, " + std::to_string(cases[i].first) + " " + cases[i].second);
    }
    // The month as Russian writes it after a day number.
    const std::string date = TextIn(WindowType::HISTORY_LIST, "DateText");
    EXPECT_NE(date.find(DravikGame::Utils::GetDateAsStringFormatted(134000000000000000, "ru-RU")),
              std::string::npos);
}

TEST_F(HistoryWindows, DeletingAsksFirstThenForgetsTheGameInTheFile) {
    const Record kept = AddGame(Moves(8), EndGameStatus::DRAW, "Kept", "Game");
    AddGame(VERTICAL_WIN, EndGameStatus::PLAYER_1_WON, "Gone", "Soon");
    // Writes both games to the file first; otherwise the later check that "Gone" is absent would
    // prove nothing.
    Data().Save();
    OpenList();
    Row(1).OnClick();

    // The click only raises the question. Closing the alert keeps both games, and the second
    // attempt below confirms it.
    Row(1).OnRemoveClick();
    Frames(1);
    ASSERT_TRUE(IsOpen(WindowType::ALERT));
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Text"), "save_will_be_deleted");
    Press(WindowType::ALERT, "OnCloseButtonClick");
    EXPECT_EQ(Data().GameHistory()->GameHistory.size(), 2u);

    Row(1).OnRemoveClick();
    Frames(1);
    Press(WindowType::ALERT, "OnOKButtonClick");
    Frames(1);
    ASSERT_EQ(Data().GameHistory()->GameHistory.size(), 1u);
    EXPECT_EQ(Data().GameHistory()->GameHistory[0], kept);
    EXPECT_EQ(List()->Rows().size(), 1u);
    EXPECT_EQ(List()->CurrentSave(), nullptr);
    EXPECT_EQ(SelectedRows(), 0);
    EXPECT_FALSE(Interactable(WindowType::HISTORY_LIST, "OnOKButtonClick"));
    EXPECT_TRUE(Part(WindowType::HISTORY_LIST, "SelectGameText"));
    // The test does not save after the deletion, so the file can have lost the name only through
    // the deletion itself.
    EXPECT_EQ(HistoryFile().find("Gone"), std::string::npos);
    EXPECT_NE(HistoryFile().find("Kept"), std::string::npos);

    // The last game going leaves the empty list's text.
    Row(0).OnRemoveClick();
    Frames(1);
    Press(WindowType::ALERT, "OnOKButtonClick");
    Frames(1);
    EXPECT_TRUE(List()->Rows().empty());
    EXPECT_TRUE(Part(WindowType::HISTORY_LIST, "EmptyText"));
}

TEST_F(HistoryWindows, ALongListMakesRowsOnlyForTheGamesInView) {
    for (int i = 0; i < 1000; ++i)
        AddGame(Moves(8), EndGameStatus::DRAW, "One" + std::to_string(i), "Two" + std::to_string(i));
    // Rows exist for a window of games around the view, so their number stays below 16 however
    // long the history is.
    OpenList();
    EXPECT_LT(List()->Rows().size(), 16u);
    EXPECT_EQ(TextOf(Row(0), "PlayerOneName"), "One0");
    // Selected before scrolling away, to see further down whether the selection belongs to the
    // game or to the row object.
    Row(2).OnClick();

    List()->ScrollTo(990);
    Frames(1);
    EXPECT_LT(List()->Rows().size(), 16u);
    EXPECT_EQ(List()->Rows().count(0), 0u);
    EXPECT_EQ(TextOf(Row(999), "PlayerTwoName"), "Two999");
    // Rows that came back from the pool show their new game, unselected.
    EXPECT_EQ(SelectedRows(), 0);
    // Pooled and live rows are counted together: a list that made new rows at each scroll instead
    // of reusing old ones would grow past the limit.
    Engine::GameObject* pool = Window(WindowType::HISTORY_LIST)->FindChild("RowPool");
    EXPECT_LT(pool->children().size() + List()->Rows().size(), 40u);

    // Back at the top, game 2 has a row again and is still selected, so the selection outlived the
    // row that was clicked.
    List()->ScrollTo(0);
    Frames(1);
    EXPECT_TRUE(Row(2).IsSelected());
    EXPECT_EQ(SelectedRows(), 1);
}

TEST_F(HistoryWindows, DraggingTheListScrollsItWithoutSelecting) {
    for (int i = 0; i < 100; ++i)
        AddGame(Moves(8), EndGameStatus::DRAW, "One" + std::to_string(i), "Two" + std::to_string(i));
    OpenList();
    Engine::RectTransform& row = Row(3).gameObject().transform();
    // The start point is fixed before the drag. The row moves with the list and scrolls out, so
    // its position cannot serve as a reference later.
    const Engine::Vector2 from = row.LocalToWorld(row.GetRect().center());
    world.QueueInput(Engine::PointerDown{from});
    Frames(1);
    // Ten moves of 100 units, one a frame, make a drag of 1000 units, and the release follows at
    // the same point. A press that has turned into a drag must not count as a click on the row.
    for (int step = 1; step <= 10; ++step) {
        world.QueueInput(Engine::PointerMove{from + Engine::Vector2{0, 100.0f * static_cast<float>(step)}});
        Frames(1);
    }
    world.QueueInput(Engine::PointerUp{from + Engine::Vector2{0, 1000}});
    Frames(30);
    EXPECT_EQ(List()->Rows().count(0), 0u) << "the first rows scrolled out";
    EXPECT_GT(List()->Rows().begin()->first, 5);
    EXPECT_EQ(List()->CurrentSave(), nullptr);
    EXPECT_EQ(SelectedRows(), 0);
}

TEST_F(HistoryWindows, TheViewButtonOpensTheSelectedGameOverTheList) {
    const Record saved = AddWin();
    OpenList();
    Row(0).OnClick();
    // Discards the sounds made so far, so that the empty result below speaks only of the press and
    // the replay's opening.
    sounds->TakeNames();
    Press(WindowType::HISTORY_LIST, "OnOKButtonClick");
    Frames(1);
    ASSERT_TRUE(IsOpen(WindowType::HISTORY_VIEW));
    EXPECT_TRUE(IsOpen(WindowType::HISTORY_LIST));
    EXPECT_EQ(Viewer()->CurrSave(), saved);
    EXPECT_TRUE(sounds->TakeNames().empty());
    // Once the replay has faded in, the list under it is not drawn; it is back when the replay closes.
    EXPECT_TRUE(Part(WindowType::HISTORY_LIST, "Card"));
    Seconds(0.3f);
    EXPECT_FALSE(Part(WindowType::HISTORY_LIST, "Card"));
    Press(WindowType::HISTORY_VIEW, "OnCloseButtonClick");
    EXPECT_TRUE(Part(WindowType::HISTORY_LIST, "Card"));
}

TEST_F(HistoryWindows, TheKeyboardChoosesAGameAndOpensItsReplay) {
    AddGame(Moves(8), EndGameStatus::DRAW);
    AddWin();
    OpenList();
    // Asked anew at each call, because every key press can move the focus.
    const auto focused = [this]() -> Engine::Component* { return world.events().focus().Focused(); };
    const auto key = [this](Engine::KeyCode code) {
        world.QueueInput(Engine::KeyDown{code});
        Frames(1);
    };
    ASSERT_EQ(focused(), Row(0).gameObject().GetComponent<Engine::Button>()) << "the first game of the list";
    key(Engine::KeyCode::Return);
    EXPECT_EQ(List()->CurrentSave(), Row(0).GetData());
    // At most 10 presses, so that a button Tab cannot reach ends in the failed assertion below
    // instead of an endless loop.
    for (int press = 0; press < 10 && focused() && focused()->gameObject().name() != "OnOKButtonClick";
         ++press)
        key(Engine::KeyCode::Tab);
    ASSERT_EQ(focused()->gameObject().name(), "OnOKButtonClick") << "Tab reaches the view button";
    key(Engine::KeyCode::Return);
    ASSERT_TRUE(IsOpen(WindowType::HISTORY_VIEW));
    EXPECT_EQ(Viewer()->CurrSave(), List()->CurrentSave());
    EXPECT_EQ(focused()->gameObject().name(), "OnPlayStopClick");
    // Closing the replay must hand the focus back to the button that opened it, not to the start
    // of the list.
    Back();
    EXPECT_FALSE(IsOpen(WindowType::HISTORY_VIEW));
    EXPECT_EQ(focused()->gameObject().name(), "OnOKButtonClick") << "back where it was";
}

TEST_F(HistoryWindows, TheViewerOpensAtTheFirstMoveAndStepsByHand) {
    OpenViewer(AddWin());
    EXPECT_EQ(Viewer()->currStep, 1);
    EXPECT_EQ(DiscsShown(), 1);
    EXPECT_EQ(StepCount(), "Move 1 of 7");
    EXPECT_EQ(TextIn(WindowType::HISTORY_VIEW, "PlayerInfo"), "Match Ann vs Bob, score 1:0");
    EXPECT_FALSE(Interactable(WindowType::HISTORY_VIEW, "OnPrevButtonClick"));
    EXPECT_FALSE(Interactable(WindowType::HISTORY_VIEW, "OnToStartButtonClick"));
    EXPECT_TRUE(Interactable(WindowType::HISTORY_VIEW, "OnNextButtonClick"));

    // From step 1 the presses lead through 2, 3, 4, 3, 4 and 3. Going back has to remove the disc
    // and the step row of the move it undoes, or the counts below would be too high.
    for (const char* button : {"OnNextButtonClick", "OnNextButtonClick", "OnNextButtonClick",
                               "OnPrevButtonClick", "OnNextButtonClick", "OnPrevButtonClick"})
        Press(WindowType::HISTORY_VIEW, button);
    EXPECT_EQ(Viewer()->currStep, 3);
    EXPECT_EQ(DiscsShown(), 3);
    // The number shown is 7 minus the board's column: Ann's column 3 reads 4 and Bob's column 2
    // reads 5.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"1 Ann 4", "2 Bob 5", "3 Ann 4"}));
    EXPECT_EQ(WinLineLength(), 0.0f);

    Press(WindowType::HISTORY_VIEW, "OnToEndButtonClick");
    EXPECT_EQ(Viewer()->currStep, 7);
    EXPECT_EQ(Steps().size(), 7u);
    EXPECT_EQ(DiscsShown(), 7);
    EXPECT_EQ(StepCount(), "Move 7 of 7");
    // The line belongs to the last move only: it has no length at step 3, appears at step 7 and is
    // gone again at the start.
    EXPECT_GT(WinLineLength(), 0.0f);
    for (const char* button : {"OnNextButtonClick", "OnToEndButtonClick", "OnPlayStopClick"})
        EXPECT_FALSE(Interactable(WindowType::HISTORY_VIEW, button)) << button;

    Press(WindowType::HISTORY_VIEW, "OnToStartButtonClick");
    EXPECT_EQ(Viewer()->currStep, 1);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"1 Ann 4"}));
    EXPECT_EQ(WinLineLength(), 0.0f);
    EXPECT_TRUE(Interactable(WindowType::HISTORY_VIEW, "OnPlayStopClick"));
}

TEST_F(HistoryWindows, ADrawEndsWithoutALine) {
    OpenViewer(AddGame(Moves(8), EndGameStatus::DRAW));
    Press(WindowType::HISTORY_VIEW, "OnToEndButtonClick");
    EXPECT_EQ(DiscsShown(), 8);
    EXPECT_FALSE(Part(WindowType::HISTORY_VIEW, "WinLineImage"));
}

TEST_F(HistoryWindows, ColumnsAreNumberedFromTheLeftOfTheScreen) {
    // The edge columns make the mirrored numbering plain: board column 0 shows as 7 and column 6
    // as 1.
    OpenViewer(AddGame({{0, 0}, {0, 6}, {1, 0}}, EndGameStatus::DRAW));
    Press(WindowType::HISTORY_VIEW, "OnToEndButtonClick");
    EXPECT_EQ(Steps(), (std::vector<std::string>{"1 Ann 7", "2 Bob 1", "3 Ann 7"}));
}

TEST_F(HistoryWindows, AutomaticPlayStepsEveryTwoSecondsAndStopsAtTheEnd) {
    OpenViewer(AddGame(Moves(9), EndGameStatus::DRAW));
    Press(WindowType::HISTORY_VIEW, "OnPlayStopClick");
    for (const char* button :
         {"OnPrevButtonClick", "OnNextButtonClick", "OnToStartButtonClick", "OnToEndButtonClick"})
        EXPECT_FALSE(Interactable(WindowType::HISTORY_VIEW, button)) << button;
    EXPECT_TRUE(Interactable(WindowType::HISTORY_VIEW, "OnPlayStopClick"));
    // Step k shows 2 (k - 1) seconds after the press.
    const float start = Engine::Time::time;
    // Waits until a moment counted from the press, not for a fixed span, so that the overshoot of
    // single waits does not add up over the steps.
    auto until = [&](float seconds) { Seconds(start + seconds - Engine::Time::time); };
    // Each step is checked 0.1 seconds before and after it is due: step 2 between 1.9 and 2.1
    // seconds, step 9 between 15.9 and 16.1.
    for (int step = 2; step <= 9; ++step) {
        until(2.0f * static_cast<float>(step - 1) - 0.1f);
        EXPECT_EQ(Viewer()->currStep, step - 1);
        until(2.0f * static_cast<float>(step - 1) + 0.1f);
        EXPECT_EQ(Viewer()->currStep, step);
        EXPECT_EQ(Viewer()->StepItems().size(), static_cast<std::size_t>(step));
    }
    // Step 9 shows at 16 seconds, but the play runs one more interval and ends at 18, only then
    // giving the buttons back.
    until(17.9f);
    EXPECT_TRUE(Viewer()->IsAutoPlaying());
    until(18.1f);
    EXPECT_FALSE(Viewer()->IsAutoPlaying());
    EXPECT_FALSE(Interactable(WindowType::HISTORY_VIEW, "OnPlayStopClick"));
    EXPECT_TRUE(Interactable(WindowType::HISTORY_VIEW, "OnPrevButtonClick"));
    // The newest row is scrolled into view.
    auto* scroll = Part(WindowType::HISTORY_VIEW, "Viewport")->GetComponent<Engine::ScrollRect>();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(HistoryWindows, StoppingOrClosingEndsAutomaticPlay) {
    OpenViewer(AddGame(Moves(9), EndGameStatus::DRAW));
    Press(WindowType::HISTORY_VIEW, "OnPlayStopClick");
    // Long enough for one step, from 1 to 2. The 4 seconds after the stop would cover two more if
    // the play still ran.
    Seconds(2.1f);
    Press(WindowType::HISTORY_VIEW, "OnPlayStopClick");
    EXPECT_FALSE(Viewer()->IsAutoPlaying());
    EXPECT_TRUE(Interactable(WindowType::HISTORY_VIEW, "OnNextButtonClick"));
    Seconds(4);
    EXPECT_EQ(Viewer()->currStep, 2);

    Press(WindowType::HISTORY_VIEW, "OnPlayStopClick");
    // The handle is copied out while the viewer exists, since the viewer cannot be asked once its
    // window is closed.
    const Engine::RoutineHandle play = Viewer()->AutoPlay();
    ASSERT_TRUE(play.IsRunning());
    Press(WindowType::HISTORY_VIEW, "OnCloseButtonClick");
    Frames(2);
    EXPECT_FALSE(IsOpen(WindowType::HISTORY_VIEW));
    EXPECT_FALSE(play.IsRunning()) << "the replay's routine went with its window";
}

TEST_F(HistoryWindows, ARecordWithFewerMovesThanItCountsReplaysWhatItHas) {
    Record damaged = AddGame(Moves(4), EndGameStatus::PLAYER_1_WON);
    // The counts now promise 6 + 2 = 8 moves while the list holds 4. The replay must end at the
    // moves it has, not at the promised number.
    damaged->PlayerOneMoves = 6;
    OpenViewer(damaged);
    Press(WindowType::HISTORY_VIEW, "OnToEndButtonClick");
    EXPECT_EQ(Viewer()->currStep, 4);
    EXPECT_EQ(DiscsShown(), 4);
    Press(WindowType::HISTORY_VIEW, "OnPrevButtonClick");
    EXPECT_EQ(Steps().size(), 3u);
}

TEST_F(HistoryWindows, BothScreensMakeRoomForTheBanner) {
    // Gives left, bottom, right and top offsets, in this order, so one comparison covers all four
    // edges of a part.
    auto offsets = [this](WindowType type, const std::string& name) {
        const Engine::RectTransform& t = Part(type, name)->transform();
        return std::vector<float>{t.offsetMin.x, t.offsetMin.y, t.offsetMax.x, t.offsetMax.y};
    };
    AddWin();
    OpenList();
    EXPECT_EQ(offsets(WindowType::HISTORY_LIST, "CenterGroup"), (std::vector<float>{0, 0, 0, 0}));
    // The flag is set before the event, because a screen that reacts to the event may ask the ads
    // manager for the present state.
    ads.bannerShown = true;
    ads.OnShowHideBanner.Invoke();
    EXPECT_EQ(offsets(WindowType::HISTORY_LIST, "CenterGroup"), (std::vector<float>{0, 90, 0, -4}));
    EXPECT_EQ(offsets(WindowType::HISTORY_LIST, "ButtonGroup"), (std::vector<float>{0, 120, 0, 75}));

    // A screen opened while the banner is up makes room at once.
    OpenViewer(Data().GameHistory()->GetLastHistory());
    EXPECT_EQ(offsets(WindowType::HISTORY_VIEW, "BottomGroup"), (std::vector<float>{0, 78, 0, 0}));
    manager->HideWindow(WindowType::HISTORY_VIEW);
    manager->HideWindow(WindowType::HISTORY_LIST);
    Frames(1);
    // Both screens must have taken their handlers off on closing; one left behind would be called
    // for a window that no longer exists.
    EXPECT_TRUE(ads.OnShowHideBanner.Empty());
}

}  // namespace

namespace {

// A game where the third move throws the first player's win away and the fourth gives it back, and
// blunders follow until black's vertical four; as rules columns.
const std::vector<int> TWO_BLUNDERS = {3, 3, 4, 4, 1, 1, 0, 0, 6, 5, 6, 5, 6, 5, 6};

// Turns columns into cells by stacking: each disc lands on the present height of its column, which
// then grows by one. Columns 3, 3, 4 become {0, 3}, {1, 3}, {0, 4}. The height is not limited
// here, so the caller must not overfill a column.
std::vector<Coord> Dropped(const std::vector<int>& columns) {
    std::vector<Coord> moves;
    std::vector<int> height(7, 0);
    for (int column : columns)
        moves.emplace_back(height[static_cast<std::size_t>(column)]++, column);
    return moves;
}

}  // namespace

// The review runs a slice a frame under its progress bar, is kept with the saved game in the
// history file and, shown again, needs no second run.
TEST_F(HistoryWindows, AReviewRunsOverFramesIsStoredWithTheGameAndMarksEveryMove) {
    const Record record = AddGame(Dropped(TWO_BLUNDERS), EndGameStatus::PLAYER_1_WON);
    Data().Save();
    OpenViewer(record);
    EXPECT_TRUE(Shown(*Viewer(), "OnReviewClick"));
    EXPECT_FALSE(Shown(*Viewer(), "OnNextBlunderClick"));
    EXPECT_EQ(TextIn(WindowType::HISTORY_VIEW, "Evaluation"), "");

    Press(WindowType::HISTORY_VIEW, "OnReviewClick");
    ASSERT_TRUE(Viewer()->IsReviewing());
    EXPECT_TRUE(Shown(*Viewer(), "ReviewProgress"));
    EXPECT_FALSE(Shown(*Viewer(), "OnReviewClick"));
    // The limit of 5000 frames turns a review that never ends into a failed assertion instead of a
    // hanging test.
    int frames = 0;
    for (; Viewer()->IsReviewing() && frames < 5000; ++frames)
        Frames(1);
    ASSERT_FALSE(Viewer()->IsReviewing());
    EXPECT_GT(frames, 1) << "in slices, not in one frame";
    EXPECT_FALSE(Shown(*Viewer(), "ReviewProgress"));

    // The same review made directly, stepped to its end without frames, gives the marks to compare
    // with. Slicing the work must not change its result.
    auto expected = DravikCore::GameReview::Of(TWO_BLUNDERS);
    ASSERT_TRUE(expected);
    while (!expected->Step({})) {
    }
    // Taken from the viewer instead of assuming that it is still the record added above; the check
    // further down requires the history to hold this very object.
    const Record reviewed = Viewer()->CurrSave();
    ASSERT_TRUE(reviewed->Review);
    ASSERT_EQ(reviewed->Review->size(), TWO_BLUNDERS.size());
    for (std::size_t i = 0; i < TWO_BLUNDERS.size(); ++i) {
        EXPECT_EQ((*reviewed->Review)[i].Mark, expected->Moves()[i].mark) << i;
        EXPECT_EQ((*reviewed->Review)[i].KeepingColumn, expected->Moves()[i].keepingColumn) << i;
    }
    EXPECT_EQ((*reviewed->Review)[0].Mark, DravikCore::MoveMark::BEST) << "only the centre wins";
    EXPECT_EQ((*reviewed->Review)[2].Mark, DravikCore::MoveMark::BLUNDER);
    EXPECT_EQ((*reviewed->Review)[3].Mark, DravikCore::MoveMark::BLUNDER);
    EXPECT_EQ(TextOf(*Viewer()->StepItems()[0], "Mark"), "!!");
    EXPECT_EQ(TextIn(WindowType::HISTORY_VIEW, "ReviewComment"), "Move 1: the best move, the only one");
    EXPECT_EQ(Data().GameHistory()->GameHistory.back(), reviewed) << "the list holds the reviewed game";
    // The test has not saved since before the review, so finding the result in the file shows that
    // finishing the review stores it.
    EXPECT_NE(HistoryFile().find("\"rv\":[{\"m\":0,\"k\":3"), std::string::npos) << HistoryFile();

    // After the centre the first player wins with the 41st disc of the game, its 21st.
    Press(WindowType::HISTORY_VIEW, "OnToStartButtonClick");
    // Disc 41 is odd and so the first player's, number (41 + 1) / 2 = 21. The text names that
    // player by the colour of the pin, red.
    EXPECT_EQ(TextIn(WindowType::HISTORY_VIEW, "Evaluation"), "Red wins with its 21st disc");

    // Every blunder in turn, then the button rests.
    Press(WindowType::HISTORY_VIEW, "OnNextBlunderClick");
    EXPECT_EQ(Viewer()->currStep, 3);
    EXPECT_EQ(Steps().size(), 3u);
    EXPECT_EQ(TextIn(WindowType::HISTORY_VIEW, "ReviewComment"), "Move 3: a blunder, column 4 kept the win");
    // The 15 rounds match the number of moves, so the loop ends even if the button never rests.
    // Each press must move forward, and step n shows the move at index n - 1.
    for (int guard = 0; Interactable(WindowType::HISTORY_VIEW, "OnNextBlunderClick") && guard < 15; ++guard) {
        const int before = Viewer()->currStep;
        Press(WindowType::HISTORY_VIEW, "OnNextBlunderClick");
        EXPECT_GT(Viewer()->currStep, before);
        EXPECT_EQ(reviewed->Review->at(static_cast<std::size_t>(Viewer()->currStep - 1)).Mark,
                  DravikCore::MoveMark::BLUNDER);
    }

    manager->HideWindow(WindowType::HISTORY_VIEW);
    Frames(1);
    // The reopened viewer gets the record with its review filled in, so it offers the way to the
    // blunders at once and starts no new run.
    OpenViewer(reviewed);
    EXPECT_FALSE(Shown(*Viewer(), "OnReviewClick")) << "made once";
    EXPECT_TRUE(Shown(*Viewer(), "OnNextBlunderClick"));
    EXPECT_FALSE(Viewer()->IsReviewing());
}

TEST_F(HistoryWindows, TheEvaluationNamesTheWinnerAndItsDiscInEachLanguage) {
    const Record record = AddGame(Dropped(TWO_BLUNDERS), EndGameStatus::DRAW);
    // One entry for each move, all with the value 1, is enough for the texts; no real review runs.
    // The entries under test are then changed one by one.
    record->Review.emplace(TWO_BLUNDERS.size(), DravikModel::MoveReview{.ValueBefore = 1, .ValueAfter = 1});
    struct Case {
        const char* language;
        int id;
        const char* atStart;
        const char* draw;
    };
    const Case cases[] = {
        {"English", Engine::SystemLanguage::English, "Red wins with its 21st disc", "Draw"},
        {"Russian", Engine::SystemLanguage::Russian, "Красные выигрывают 21-й фишкой", "Ничья"},
        {"Ukrainian", Engine::SystemLanguage::Ukrainian, "Червоні виграють 21-ю фішкою", "Нічия"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Data().langID = c.id;
        Engine::Localization::Current().SetCurrentLanguage(c.language);
        // Step 0 is the position before the first move. The value 1 reads as a win with the 21st
        // disc, and the 2 used further down as one with the 20th.
        EXPECT_EQ(DravikGame::UI::ReviewTexts::Evaluation(*record, 0, c.id), c.atStart);
        (*record->Review)[2].ValueAfter = 0;
        // Step 3 reads the value after the third move, at index 2, which has just been set to 0, a
        // draw.
        EXPECT_EQ(DravikGame::UI::ReviewTexts::Evaluation(*record, 3, c.id), c.draw);
    }
    // After the second move the first player is to move again: -1 left for the second player's
    // maker is a win for the first with its 21st disc; 2 for the mover of move 2 is its 20th.
    Engine::Localization::Current().SetCurrentLanguage("English");
    (*record->Review)[1].ValueAfter = 2;
    // Move 2 was the second player's, whose pin is yellow, so a positive value after it names
    // yellow as the winner.
    EXPECT_EQ(DravikGame::UI::ReviewTexts::Evaluation(*record, 2, Engine::SystemLanguage::English),
              "Yellow wins with its 20th disc");
    // Step 16 lies beyond the 15 moves and gives an empty text instead of reading past the end of
    // the review.
    EXPECT_EQ(DravikGame::UI::ReviewTexts::Evaluation(*record, static_cast<int>(TWO_BLUNDERS.size()) + 1, Engine::SystemLanguage::English),
              "");
}

// Only a damaged file holds moves that are not a game: the replay says so and offers no review.
TEST_F(HistoryWindows, MovesThatAreNotAGameCannotBeReviewed) {
    // Seven discs in column 0, rows 0 to 6, one more than a column holds, so the moves cannot be
    // played as a game.
    std::vector<Coord> overfull;
    for (int row = 0; row < 7; ++row)
        overfull.emplace_back(row, 0);
    const Record record = AddGame(overfull, EndGameStatus::DRAW);
    OpenViewer(record);
    Press(WindowType::HISTORY_VIEW, "OnReviewClick");
    // The refusal comes with the press itself, before any slice runs: nothing is stored in the
    // record, and the button is disabled so that it cannot be tried again.
    EXPECT_FALSE(Viewer()->IsReviewing());
    EXPECT_FALSE(record->Review.has_value());
    EXPECT_EQ(TextIn(WindowType::HISTORY_VIEW, "ReviewComment"), "This game cannot be reviewed");
    EXPECT_FALSE(Interactable(WindowType::HISTORY_VIEW, "OnReviewClick"));
}
