#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_window_fixture.h"
#include "model/utils/date_format.h"
#include "ui/windows/history/history_list_screen.h"
#include "ui/windows/history/history_view_screen.h"

using namespace DravikGame::UI;
using DravikCore::EndGameStatus;
using DravikModel::Coord;
using DravikModel::GameHistorySave;

namespace {

// Player one's vertical four in the board's column 3, player two answering in column 2.
const std::vector<Coord> VERTICAL_WIN = {{0, 3}, {0, 2}, {1, 3}, {1, 2}, {2, 3}, {2, 2}, {3, 3}};

// The first `count` cells of the board row by row: moves without a line.
std::vector<Coord> Moves(int count) {
    std::vector<Coord> moves;
    for (int i = 0; i < count; ++i)
        moves.emplace_back(i / 7, i % 7);
    return moves;
}

class HistoryWindows : public DravikTest::GameWindowTest {
protected:
    using Record = std::shared_ptr<GameHistorySave>;

    Record AddGame(std::vector<Coord> moves, EndGameStatus status, const std::string& one = "Ann",
                   const std::string& two = "Bob") {
        auto record = std::make_shared<GameHistorySave>();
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
        if (status != EndGameStatus::DRAW) {
            record->WinLineStart = {0, 3};
            record->WinLineEnd = {3, 3};
        }
        Data().GameHistory()->Add(record);
        return record;
    }
    Record AddWin() { return AddGame(VERTICAL_WIN, EndGameStatus::PLAYER_1_WON); }

    HistoryListScreen* List() { return Popup<HistoryListScreen>(WindowType::HISTORY_LIST); }
    HistoryViewScreen* Viewer() { return Popup<HistoryViewScreen>(WindowType::HISTORY_VIEW); }
    void OpenList() { Show(HistoryListData{}); }
    void OpenViewer(const Record& record) { Show(HistoryViewData{.save = record}); }
    HistoryListItem& Row(int index) {
        auto found = List()->Rows().find(index);
        EXPECT_NE(found, List()->Rows().end()) << "no row " << index;
        return *found->second;
    }
    static std::string TextOf(Engine::Component& row, const std::string& name) {
        Engine::GameObject* part = row.gameObject().FindInChildren(name);
        Engine::Text* text = part ? part->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "<no " + name + ">";
    }
    static bool Shown(Engine::Component& row, const std::string& name) {
        Engine::GameObject* part = row.gameObject().FindInChildren(name);
        return part && part->activeInHierarchy();
    }
    bool Interactable(WindowType type, const std::string& name) {
        Engine::GameObject* part = Part(type, name);
        auto* button = part ? part->GetComponent<Engine::Button>() : nullptr;
        return button && button->interactable;
    }
    int SelectedRows() {
        int selected = 0;
        for (const auto& [index, row] : List()->Rows())
            selected += row->IsSelected();
        return selected;
    }
    std::string HistoryFile() const {
        std::ifstream in(dir / "data" / "history.dat");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The cells that show a disc.
    int DiscsShown() {
        int shown = 0;
        Viewer()->Cells().ForEach([&shown](DravikGame::BaseFieldCell& cell) {
            Engine::GameObject* pin = cell.gameObject().FindChild("Pin");
            shown += pin && pin->GetComponent<Engine::Image>()->enabled();
        });
        return shown;
    }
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
    for (const Case& c : cases)
        AddGame(Moves(8), c.status);
    OpenList();
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        HistoryListItem& row = Row(i);
        EXPECT_EQ(TextOf(row, "Score"), c.score);
        EXPECT_EQ(TextOf(row, "PlayerOneName"), "Ann");
        EXPECT_EQ(TextOf(row, "PlayerTwoName"), "Bob");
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

    Row(0).OnClick();
    Row(1).OnClick();
    EXPECT_EQ(List()->CurrentSave(), second);
    EXPECT_EQ(SelectedRows(), 1);
    EXPECT_TRUE(Row(1).IsSelected());
    EXPECT_TRUE(Interactable(WindowType::HISTORY_LIST, "OnOKButtonClick"));
    EXPECT_FALSE(Part(WindowType::HISTORY_LIST, "SelectGameText"));
    const std::string date = TextIn(WindowType::HISTORY_LIST, "DateText");
    EXPECT_EQ(date.rfind("Date: ", 0), 0u) << date;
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
    Data().langID = Engine::SystemLanguage::Russian;
    Engine::Localization::Current().SetCurrentLanguage("Russian");
    const std::pair<int, std::string> cases[] = {{21, "ход"}, {12, "ходов"}, {3, "хода"}};
    for (const auto& [moves, word] : cases)
        AddGame(Moves(moves), EndGameStatus::DRAW);
    OpenList();
    for (int i = 0; i < 3; ++i) {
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
    Data().Save();
    OpenList();
    Row(1).OnClick();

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
    OpenList();
    EXPECT_LT(List()->Rows().size(), 16u);
    EXPECT_EQ(TextOf(Row(0), "PlayerOneName"), "One0");
    Row(2).OnClick();

    List()->ScrollTo(990);
    Frames(1);
    EXPECT_LT(List()->Rows().size(), 16u);
    EXPECT_EQ(List()->Rows().count(0), 0u);
    EXPECT_EQ(TextOf(Row(999), "PlayerTwoName"), "Two999");
    // Rows that came back from the pool show their new game, unselected.
    EXPECT_EQ(SelectedRows(), 0);
    Engine::GameObject* pool = Window(WindowType::HISTORY_LIST)->FindChild("RowPool");
    EXPECT_LT(pool->children().size() + List()->Rows().size(), 40u);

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
    const Engine::Vector2 from = row.LocalToWorld(row.GetRect().center());
    world.QueueInput(Engine::PointerDown{from});
    Frames(1);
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

TEST_F(HistoryWindows, TheViewerOpensAtTheFirstMoveAndStepsByHand) {
    OpenViewer(AddWin());
    EXPECT_EQ(Viewer()->currStep, 1);
    EXPECT_EQ(DiscsShown(), 1);
    EXPECT_EQ(StepCount(), "Move 1 of 7");
    EXPECT_EQ(TextIn(WindowType::HISTORY_VIEW, "PlayerInfo"), "Match Ann vs Bob, score 1:0");
    EXPECT_FALSE(Interactable(WindowType::HISTORY_VIEW, "OnPrevButtonClick"));
    EXPECT_FALSE(Interactable(WindowType::HISTORY_VIEW, "OnToStartButtonClick"));
    EXPECT_TRUE(Interactable(WindowType::HISTORY_VIEW, "OnNextButtonClick"));

    for (const char* button : {"OnNextButtonClick", "OnNextButtonClick", "OnNextButtonClick",
                               "OnPrevButtonClick", "OnNextButtonClick", "OnPrevButtonClick"})
        Press(WindowType::HISTORY_VIEW, button);
    EXPECT_EQ(Viewer()->currStep, 3);
    EXPECT_EQ(DiscsShown(), 3);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"1 Ann 4", "2 Bob 5", "3 Ann 4"}));
    EXPECT_EQ(WinLineLength(), 0.0f);

    Press(WindowType::HISTORY_VIEW, "OnToEndButtonClick");
    EXPECT_EQ(Viewer()->currStep, 7);
    EXPECT_EQ(Steps().size(), 7u);
    EXPECT_EQ(DiscsShown(), 7);
    EXPECT_EQ(StepCount(), "Move 7 of 7");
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
    auto until = [&](float seconds) { Seconds(start + seconds - Engine::Time::time); };
    for (int step = 2; step <= 9; ++step) {
        until(2.0f * static_cast<float>(step - 1) - 0.1f);
        EXPECT_EQ(Viewer()->currStep, step - 1);
        until(2.0f * static_cast<float>(step - 1) + 0.1f);
        EXPECT_EQ(Viewer()->currStep, step);
        EXPECT_EQ(Viewer()->StepItems().size(), static_cast<std::size_t>(step));
    }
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
    Seconds(2.1f);
    Press(WindowType::HISTORY_VIEW, "OnPlayStopClick");
    EXPECT_FALSE(Viewer()->IsAutoPlaying());
    EXPECT_TRUE(Interactable(WindowType::HISTORY_VIEW, "OnNextButtonClick"));
    Seconds(4);
    EXPECT_EQ(Viewer()->currStep, 2);

    Press(WindowType::HISTORY_VIEW, "OnPlayStopClick");
    const Engine::RoutineHandle play = Viewer()->AutoPlay();
    ASSERT_TRUE(play.IsRunning());
    Press(WindowType::HISTORY_VIEW, "OnCloseButtonClick");
    Frames(2);
    EXPECT_FALSE(IsOpen(WindowType::HISTORY_VIEW));
    EXPECT_FALSE(play.IsRunning()) << "the replay's routine went with its window";
}

TEST_F(HistoryWindows, ARecordWithFewerMovesThanItCountsReplaysWhatItHas) {
    Record damaged = AddGame(Moves(4), EndGameStatus::PLAYER_1_WON);
    damaged->PlayerOneMoves = 6;
    OpenViewer(damaged);
    Press(WindowType::HISTORY_VIEW, "OnToEndButtonClick");
    EXPECT_EQ(Viewer()->currStep, 4);
    EXPECT_EQ(DiscsShown(), 4);
    Press(WindowType::HISTORY_VIEW, "OnPrevButtonClick");
    EXPECT_EQ(Steps().size(), 3u);
}

TEST_F(HistoryWindows, BothScreensMakeRoomForTheBanner) {
    auto offsets = [this](WindowType type, const std::string& name) {
        const Engine::RectTransform& t = Part(type, name)->transform();
        return std::vector<float>{t.offsetMin.x, t.offsetMin.y, t.offsetMax.x, t.offsetMax.y};
    };
    AddWin();
    OpenList();
    EXPECT_EQ(offsets(WindowType::HISTORY_LIST, "CenterGroup"), (std::vector<float>{0, 0, 0, 0}));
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
    EXPECT_TRUE(ads.OnShowHideBanner.Empty());
}

}  // namespace
