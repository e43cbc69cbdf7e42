#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/solver/bitboard.h"
#include "core/solver/game_value.h"
#include "core/solver/perfect_engine.h"
#include "reference_solver.h"

namespace {

using DravikCore::Bitboard;
using DravikCore::CellType;
using DravikCore::PerfectEngine;
namespace GameValue = DravikCore::GameValue;

constexpr int S = PerfectEngine::SCORE_SCALE;
constexpr int SMALL_TABLE = 20;

Bitboard Board(const std::vector<int>& columns) {
    const auto board = Bitboard::FromColumns(columns);
    EXPECT_TRUE(board.has_value());
    return board.value_or(Bitboard{});
}

std::string Moves(const std::vector<int>& columns) {
    std::string text;
    for (const int col : columns)
        text += static_cast<char>('0' + col);
    return text;
}

// An engine without the opening book: what it finds, it finds by search.
PerfectEngine SearchOnly() {
    return PerfectEngine(SMALL_TABLE, nullptr);
}

TEST(GameValue, NamesTheWinnerAndTheDisc) {
    struct Case {
        int value;
        int moves;
        GameValue::Outcome outcome;
    };
    const std::vector<Case> cases = {
        {1, 0, {CellType::PLAYER_1, 21}},    // the empty board: black wins with the 41st disc
        {-1, 1, {CellType::PLAYER_1, 21}},   // the same, seen by white after black's first disc
        {18, 6, {CellType::PLAYER_1, 4}},    // black completes four with its fourth disc now
        {-18, 5, {CellType::PLAYER_1, 4}},   // white to move cannot stop it
        {3, 9, {CellType::PLAYER_2, 19}},    // white to move wins with its 19th disc
        {0, 20, {CellType::EMPTY, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameValue::OutcomeOf(c.value, c.moves), c.outcome) << c.value << " at " << c.moves;
    EXPECT_EQ(GameValue::WinNow(6), 18);
    EXPECT_EQ(GameValue::WinNow(40), 1);
    EXPECT_EQ(GameValue::WinNow(41), 1);
}

TEST(PerfectEngine, ValuesOfKnownPositions) {
    struct Case {
        const char* name;
        std::vector<int> columns;
        int value;
    };
    const std::vector<Case> cases = {
        {"black completes a column now", {0, 1, 0, 1, 0, 1}, 18},
        {"white cannot stop two open ends", {3, 3, 2, 2, 4}, -18},
        {"black's open three cannot be stopped", {3, 6, 2, 6}, 18},
        {"a full board but the last cell", {5, 4, 5, 0, 6, 2, 4, 5, 5, 0, 4, 1, 1, 0, 4, 5, 6, 5, 3, 1, 1,
                                            2, 2, 6, 2, 6, 6, 3, 6, 2, 0, 3, 0, 3, 3, 4, 3, 1, 4, 2, 1}, 0},
    };
    for (const Case& c : cases) {
        PerfectEngine engine = SearchOnly();
        EXPECT_EQ(engine.Solve(Board(c.columns)), c.value) << c.name;
    }
}

// Near the end of a game a plain minimax can afford to look at everything: the engine must agree
// with it on every position and every move.
TEST(PerfectEngine, AgreesWithPlainMinimaxNearTheEnd) {
    std::mt19937 random(18);
    PerfectEngine engine = SearchOnly();  // one engine: what it keeps between positions must not mislead it
    for (const int discs : {26, 28, 30, 32, 34}) {
        for (int i = 0; i < 6; ++i) {
            const std::vector<int> columns = DravikTest::RandomGame(random, discs);
            SCOPED_TRACE(Moves(columns));
            DravikTest::ReferenceSolver reference(columns);
            const Bitboard board = Board(columns);
            const int value = reference.Value();
            EXPECT_EQ(engine.Solve(board), value);
            const auto expected = reference.ColumnValues();
            const auto columnsValue = engine.SolveColumns(board);
            ASSERT_TRUE(columnsValue.has_value());
            EXPECT_EQ(*columnsValue, expected);
            const PerfectEngine::MoveAnalysis analysis = engine.AnalyzeMoves(board, {});
            EXPECT_TRUE(analysis.exact);
            EXPECT_EQ(analysis.BestScore(), value * S);
            for (int col = 0; col < 7; ++col)
                EXPECT_EQ((analysis.best >> col) & 1u, expected[col] == value ? 1u : 0u) << "column " << col;
            for (const int probe : {value - 1, value, value + 1})
                EXPECT_EQ(engine.IsAtLeast(board, probe), value >= probe) << probe;
        }
    }
}

// Mirrored positions must have the same value, and a position's value must be the best of its
// moves' values; each found by an engine of its own, so that nothing learnt on one answers for
// the other.
TEST(PerfectEngine, ValuesAgreeWithTheMirrorAndWithTheMoves) {
    std::mt19937 random(41);
    for (const int discs : {12, 14, 16, 18}) {
        for (int i = 0; i < 3; ++i) {
            const std::vector<int> columns = DravikTest::RandomGame(random, discs);
            SCOPED_TRACE(Moves(columns));
            const Bitboard board = Board(columns);
            PerfectEngine first = SearchOnly();
            PerfectEngine mirror = SearchOnly();
            PerfectEngine moves = SearchOnly();
            const auto value = first.Solve(board);
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(mirror.Solve(board.Mirrored()), value);
            const auto columnValues = moves.SolveColumns(board);
            ASSERT_TRUE(columnValues.has_value());
            int best = -100;
            for (const auto& v : *columnValues)
                best = std::max(best, v.value_or(-100));
            EXPECT_EQ(best, *value);
        }
    }
}

TEST(PerfectEngine, ABudgetStopsTheSearchAndTheRangeLetsItContinue) {
    const Bitboard board = Board({3, 3, 3, 2, 4, 2, 1, 3});
    PerfectEngine whole = SearchOnly();
    const auto value = whole.Solve(board);
    ASSERT_TRUE(value.has_value());
    ASSERT_GT(whole.Nodes(), 200000u);

    PerfectEngine sliced = SearchOnly();
    PerfectEngine::ValueRange range = PerfectEngine::FullRange(board);
    std::optional<int> found;
    int slices = 0;
    while (!found) {
        const std::uint64_t before = sliced.Nodes();
        found = sliced.Solve(board, range, {.nodes = 20000});
        EXPECT_LE(sliced.Nodes() - before, 20000u);
        EXPECT_LE(range.low, *value);
        EXPECT_GE(range.high, *value);
        ASSERT_LT(++slices, 1000);
    }
    EXPECT_GT(slices, 1);
    EXPECT_EQ(found, value);
    EXPECT_FALSE(SearchOnly().IsAtLeast(board, *value, {.nodes = 100}).has_value());
    EXPECT_FALSE(SearchOnly().SolveColumns(board, {.nodes = 100}).has_value());
}

TEST(PerfectEngine, AnalysisWithinABudgetReportsTheDeepestCompleteSearch) {
    PerfectEngine engine = SearchOnly();
    const Bitboard empty;
    // A node budget: always at least one complete ply, never the whole game.
    const auto tiny = engine.AnalyzeMoves(empty, {.nodes = 1});
    EXPECT_EQ(tiny.depth, 1);
    EXPECT_FALSE(tiny.exact);
    EXPECT_EQ(tiny.legal, 0x7f);
    const auto deeper = engine.AnalyzeMoves(empty, {.nodes = 50000});
    EXPECT_GT(deeper.depth, 4);
    EXPECT_FALSE(deeper.exact);
    EXPECT_NE(deeper.best, 0);
    // A time budget alone ends an analysis that could not finish.
    const auto timed = engine.AnalyzeMoves(empty, {.time = std::chrono::milliseconds(5)});
    EXPECT_FALSE(timed.exact);

    // Wins within the depth searched are proven, the quickest best: black's two moves that make an
    // open three win with its fourth disc.
    const auto open = engine.AnalyzeMoves(Board({3, 6, 2, 6}), {.nodes = 20000});
    EXPECT_EQ(open.BestScore(), 18 * S);
    EXPECT_EQ(open.best, (1u << 1) | (1u << 4));
}

}  // namespace
