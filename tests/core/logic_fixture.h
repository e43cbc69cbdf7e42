/*
 * Plays games on a `DravikLogic` and flattens what it reports into vectors of plain numbers, so
 * that two positions can be compared with `==`. `LogicState::Of` takes a snapshot through
 * `CandidateBases` and the `Cells` overloads; `ExpectSameState` compares one taken before a change
 * with one taken after it. `EndGameRecorder` works separately: it collects end-of-game events from
 * its construction on, so it has to exist before the moves whose events matter.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/dravik_logic.h"

namespace DravikTest {

using Cell = std::pair<int, int>;  // row, column

inline DravikModel::CurrGameSettings SettingsWithMultiplier(float multiplier) {
    DravikModel::CurrGameSettings settings;
    settings.GoodStepMultiplier = multiplier;
    return settings;
}

// Plays the columns alternately from the current position, as a game between two people would.
inline void PlayColumns(DravikCore::DravikLogic& logic, const std::vector<int>& columns) {
    // A fatal assertion only leaves this function, which is why it returns void: the replay stops
    // at the first refused column, but the calling test goes on.
    for (const int col : columns)
        ASSERT_NE(logic.MoveUser(col), -1) << "column " << col << " is full";
}

// The order of the list is kept, so comparing two results also compares order. Each element is
// dereferenced and must not be null.
inline std::vector<Cell> Cells(const DravikCore::DravikLogic::CellList& cells) {
    std::vector<Cell> result;
    for (const auto& cell : cells)
        result.emplace_back(cell->Row, cell->Column);
    return result;
}

inline std::vector<Cell> Cells(const std::vector<DravikModel::Coord>& coords) {
    std::vector<Cell> result;
    for (const auto& coord : coords)
        result.emplace_back(coord.r, coord.c);
    return result;
}

// Candidates as (row, column, base attack, base defence): what a cancel or restore must bring back.
inline std::vector<std::tuple<int, int, float, float>> CandidateBases(const DravikCore::DravikLogic& logic) {
    // The floats are later compared exactly, so a weight that comes back slightly different, or
    // candidates in another order, count as a changed position.
    std::vector<std::tuple<int, int, float, float>> result;
    for (const auto& cell : logic.PotentialSteps())
        result.emplace_back(cell->Row, cell->Column, cell->Attack, cell->Defence);
    return result;
}

// The playable cells of the board (each non-full column's lowest empty cell), by column.
inline std::vector<Cell> PlayableCells(const DravikCore::DravikLogic& logic) {
    std::vector<Cell> cells;
    for (int col = 0; col < DravikCore::DravikLogic::FIELD_SIZE_Y; ++col)
        if (const int row = logic.FindStepRow(col); row != -1) cells.emplace_back(row, col);
    return cells;
}

inline std::vector<Cell> SortedCells(std::vector<Cell> cells) {
    // Column decides first, then row: (5,1), (0,2), (3,1) becomes (3,1), (5,1), (0,2). This is the
    // order `PlayableCells` produces, so lists from elsewhere can be compared with it.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    return cells;
}

// Everything of a position that a cancel or a restore has to bring back.
struct LogicState {
    std::vector<int> field;
    std::vector<int> steps;
    std::vector<std::tuple<int, int, float, float>> candidates;
    std::vector<Cell> hints;
    std::vector<Cell> history;
    // The scalar members have no initial value; a state is meaningful once `Of` has filled it.
    int freeCells;
    int stepsCount;
    int sideToMove;
    bool ended;

    static LogicState Of(const DravikCore::DravikLogic& logic) {
        LogicState state;
        // Both vectors are filled row by row, so cell (r, c) is at index r * FIELD_SIZE_Y + c when
        // a failure prints them.
        for (int r = 0; r < DravikCore::DravikLogic::FIELD_SIZE_X; ++r) {
            for (int c = 0; c < DravikCore::DravikLogic::FIELD_SIZE_Y; ++c) {
                state.field.push_back(static_cast<int>(logic.GameField()[r][c]));
                state.steps.push_back(logic.GetStepNum(r, c));
            }
        }
        state.candidates = CandidateBases(logic);
        state.hints = Cells(logic.GetHintMoves());
        state.history = Cells(logic.GetGameHistorySave()->AllMoves);
        state.freeCells = logic.FreeCellsCount();
        state.stepsCount = logic.StepsCount();
        state.sideToMove = static_cast<int>(logic.SideToMove());
        state.ended = logic.IsGameEnded();
        return state;
    }
};

// Non-fatal checks let one run report every member that differs.
inline void ExpectSameState(const LogicState& actual, const LogicState& expected) {
    EXPECT_EQ(actual.field, expected.field);
    EXPECT_EQ(actual.steps, expected.steps);
    EXPECT_EQ(actual.candidates, expected.candidates);
    EXPECT_EQ(actual.hints, expected.hints);
    EXPECT_EQ(actual.history, expected.history);
    EXPECT_EQ(actual.freeCells, expected.freeCells);
    EXPECT_EQ(actual.stepsCount, expected.stepsCount);
    EXPECT_EQ(actual.sideToMove, expected.sideToMove);
    EXPECT_EQ(actual.ended, expected.ended);
}

// Records every end-of-game event of a logic.
struct EndGameRecorder {
    struct Event {
        DravikCore::EndGameStatus status;
        std::vector<Cell> winLine;
        // Tells an event without a line from one whose line has no cells, since `winLine` is empty
        // in both cases.
        bool hasLine;
        bool withStats;
    };

    explicit EndGameRecorder(DravikCore::DravikLogic& logic) {
        // The listener holds the address of this recorder, so the recorder must be alive whenever
        // the logic raises the event.
        logic.OnEndGame.AddListener([this](DravikCore::EndGameStatus status,
                                           const DravikCore::DravikLogic::WinLine& line, bool withStats) {
            Event event{status, {}, line.has_value(), withStats};
            if (line)
                for (const auto& cell : *line)
                    event.winLine.emplace_back(cell.Row, cell.Column);
            events.push_back(event);
        });
    }
    // A copy would have its own `events` while the listener went on filling the original. Deleting
    // the copy operations also rules out moves.
    EndGameRecorder(const EndGameRecorder&) = delete;
    EndGameRecorder& operator=(const EndGameRecorder&) = delete;

    std::vector<Event> events;
};

}  // namespace DravikTest
