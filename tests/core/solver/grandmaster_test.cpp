#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "core/solver/grandmaster.h"
#include "engine/base/random.h"
#include "reference_solver.h"

namespace {

using DravikCore::Bitboard;
using DravikCore::Grandmaster;
using DravikCore::GrandmasterOptions;

// The choice depends on the position and the generator only.
GrandmasterOptions Nodes(std::uint64_t nodes) {
    GrandmasterOptions options;
    options.timeBudget = {};
    options.nodeBudget = nodes;
    return options;
}

Bitboard Board(const std::vector<int>& columns) {
    const auto board = Bitboard::FromColumns(columns);
    EXPECT_TRUE(board.has_value());
    return board.value_or(Bitboard{});
}

// Near the end of a game its budget lets it see everything: it must choose a move of the best
// value, which is the quickest win or the longest loss there is.
TEST(Grandmaster, PlaysPerfectlyWhereItCanSeeTheEnd) {
    std::mt19937 random(5);
    Grandmaster grandmaster(Nodes(GrandmasterOptions{}.nodeBudget));
    for (const int discs : {24, 27, 30, 33}) {
        for (int i = 0; i < 8; ++i) {
            const std::vector<int> columns = DravikTest::RandomGame(random, discs);
            DravikTest::ReferenceSolver reference(columns);
            const auto values = reference.ColumnValues();
            const int col = grandmaster.ChooseColumn(Board(columns));
            EXPECT_TRUE(grandmaster.LastAnalysis().exact);
            ASSERT_TRUE(col >= 0 && col < 7 && values[col].has_value());
            EXPECT_EQ(*values[col], reference.Value()) << "column " << col << " after " << testing::PrintToString(columns);
        }
    }
}

TEST(Grandmaster, ChoosesAtRandomAmongMovesOfEqualValue) {
    // Black wins with its fourth disc after either open three: columns 1 and 4.
    const Bitboard board = Board({3, 6, 2, 6});
    Grandmaster grandmaster(Nodes(20000));
    std::set<int> chosen;
    for (int seed = 0; seed < 40; ++seed) {
        Engine::Random::InitState(seed);
        chosen.insert(grandmaster.ChooseColumn(board));
    }
    EXPECT_EQ(chosen, (std::set<int>{1, 4}));
    // The same generator state, the same choice.
    Engine::Random::InitState(7);
    const int first = grandmaster.ChooseColumn(board);
    Engine::Random::InitState(7);
    EXPECT_EQ(grandmaster.ChooseColumn(board), first);
}

TEST(Grandmaster, TakesWhatEvenTheSmallestBudgetProves) {
    struct Case {
        const char* name;
        std::vector<int> columns;
        int column;
    };
    const std::vector<Case> cases = {
        {"its own four at once", {0, 6, 0, 6, 0, 5}, 0},
        {"the one block of black's column", {0, 6, 0, 6, 0}, 0},
        {"a win now rather than a block", {0, 1, 0, 1, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        Grandmaster grandmaster(Nodes(1));
        for (int seed = 0; seed < 10; ++seed) {
            Engine::Random::InitState(seed);
            EXPECT_EQ(grandmaster.ChooseColumn(Board(c.columns)), c.column) << c.name;
        }
    }
}

}  // namespace
