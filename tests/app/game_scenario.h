#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "engine/object/world.h"
#include "game/controller/dravik_controller.h"
#include "ui/windows/windows_manager.h"

namespace DravikTest {

// A game played through the headless app: windows pressed by name, columns tapped where the game
// screen shows them.
class GameScenario : public Scenario {
protected:
    using WindowType = DravikGame::UI::WindowType;

    explicit GameScenario(Variant variant = Variant::Mobile, Start start = Start::Later)
        : Scenario(variant, start) {}

    DravikGame::DravikController& Game() { return *DravikGame::DravikController::Instance(); }
    DravikGame::GData& Data() { return Game().Data(); }
    DravikGame::UI::WindowsManager& Windows() { return *DravikGame::UI::WindowsManager::Instance(); }

    // The loading screen gives way to the game screen.
    void Load() { Run("wait 0.5"); }

    void StartVsComputer(int level, bool humanFirst) {
        Run("press OnMenuClick");
        Run("press MENU/OnEnemyToggleClick(true)");
        Run(humanFirst ? "press MENU/OnColorToggleClick(false)" : "press MENU/OnColorToggleClick(true)");
        Run("press MENU/OnOKButtonClick");
        Run("press AI_SELECT/OnDifficultyClick(" + std::to_string(level) + ")");
    }
    void StartTwoPlayers() {
        Run("press OnMenuClick");
        Run("press MENU/OnEnemyToggleClick(false)");
        Run("press MENU/OnOKButtonClick");
        Run("press PLAYER_SELECT/OnOKButtonClick");
    }

    // The script point (top-left origin, y down) over a column of the screen, 0 at the left, at the
    // height of the board's middle.
    std::string ColumnPoint(int screenColumn, float fraction = 0.5f) {
        auto& area = Game().Screen().swipeChecker->GetRect();
        const float width = area.GetRect().width / 7.0f;
        const Engine::Vector2 canvas =
            area.LocalToWorld({(static_cast<float>(screenColumn) + fraction) * width, 0});
        return std::to_string(canvas.x) + " " + std::to_string(app->world().referenceSize.y - canvas.y);
    }
    void TapColumn(int screenColumn, float fraction = 0.5f) {
        Run("tap " + ColumnPoint(screenColumn, fraction));
    }

    bool IsOpen(WindowType type) { return Windows().OpenedWindows().count(type) > 0; }
    std::string TopWindow() {
        const auto& stack = Windows().WindowsStack();
        return stack.empty() ? "" : DravikGame::UI::WindowTypeName(stack.back());
    }
    // Runs frames until the human may move or a window opens; false after `seconds` without either.
    bool WaitForTurn(float seconds = 5) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (!TopWindow().empty()) return true;
            if (Game().Session().IsRunning() && !Game().Session().FieldBlocked() &&
                !Game().Pointer()->IsDropping())
                return true;
            Run("frames 1");
        }
        return false;
    }
    // The screen column of the first column that is not full, tried from the middle outwards.
    int FreeColumn() {
        for (int column : {3, 2, 4, 1, 5, 0, 6})
            if (Game().Session().Rules().FindStepRow(6 - column) != -1) return column;
        return -1;
    }
    // Against the master, always the leftmost free column: the master wins and its result window opens.
    void PlayTheLeftmostColumnsUntilTheMasterWins() {
        for (int move = 0; move < 21 && TopWindow().empty(); ++move) {
            ASSERT_TRUE(WaitForTurn(8));
            if (!TopWindow().empty()) break;
            for (int column = 0; column < 7; ++column)
                if (Game().Session().Rules().FindStepRow(6 - column) != -1) {
                    TapColumn(column);
                    break;
                }
        }
        Run("wait 2.5");
        ASSERT_EQ(TopWindow(), "RES_LOSE_VS_AI");
    }
    // Drops into the given screen columns in turn, waiting for each turn.
    void Play(const std::vector<int>& columns) {
        for (int column : columns) {
            ASSERT_TRUE(WaitForTurn()) << "no turn for column " << column;
            TapColumn(column);
        }
    }
    // Plays the middle-most free column whenever it is the human's turn until a window opens.
    void PlayUntilAWindowOpens() {
        for (int move = 0; move < 42 && TopWindow().empty(); ++move) {
            ASSERT_TRUE(WaitForTurn(8)) << "the game stalled";
            if (!TopWindow().empty()) break;
            TapColumn(FreeColumn());
        }
        // A won game shows its result 2.25 s after the last disc.
        for (int frame = 0; frame < 200 && TopWindow().empty(); ++frame)
            Run("frames 1");
    }
    const DravikModel::GameStats& Stats(int level) {
        return *Data().GetCurrentGameStats(static_cast<DravikModel::DifficultyLevel>(level));
    }
    // The data the top window was opened with, as the state line shows it.
    std::string WindowData(const std::string& key) {
        const auto* cfg = Windows().OpenedConfig(Windows().WindowsStack().back());
        if (!cfg) return "<none>";
        for (const auto& [name, value] : cfg->Fields().data)
            if (name == key) return value;
        return "<none>";
    }
    // The open window of the type was given the callback of that name.
    bool HasCallback(WindowType type, const std::string& key) {
        const auto* cfg = Windows().OpenedConfig(type);
        if (!cfg) return false;
        const auto names = cfg->Fields().callbacks;
        return std::find(names.begin(), names.end(), key) != names.end();
    }
    // The data of the open window of Data's type.
    template <class Data>
    const Data& OpenedData() {
        static const Data none;
        const auto* cfg = Windows().OpenedConfig(Data::TYPE);
        return cfg ? cfg->template Get<Data>() : none;
    }
    int Discs() {
        int count = 0;
        for (const auto& row : Game().Session().Rules().GameField())
            for (auto cell : row)
                count += cell != DravikCore::CellType::EMPTY;
        return count;
    }
};

}  // namespace DravikTest
