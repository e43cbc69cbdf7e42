#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/solver/game_review.h"
#include "core/solver/perfect_engine.h"

namespace {

using DravikCore::Bitboard;
using DravikCore::CellType;
using DravikCore::GameReview;
using DravikCore::MoveMark;
using DravikCore::PerfectEngine;
using DravikCore::ReviewedMove;
namespace GameValue = DravikCore::GameValue;

GameReview Reviewed(const std::vector<int>& columns) {
    auto review = GameReview::Of(columns);
    EXPECT_TRUE(review.has_value());
    EXPECT_TRUE(review->Step({}));
    EXPECT_TRUE(review->Done());
    return std::move(*review);
}

// The Grandmaster against medium: a game of blunders on both sides, slower losses, only moves and
// moves that others would have matched. What the review says of each move must be what the
// values of every column of the position, found by an engine of its own, say.
TEST(GameReview, MarksAgreeWithTheValuesOfEveryColumn) {
    const std::vector<int> game = {3, 5, 1, 2, 1, 3, 1, 1, 5, 3, 3, 5, 0, 5, 5, 2, 2};
    const GameReview review = Reviewed(game);
    ASSERT_EQ(review.Moves().size(), game.size());
    PerfectEngine engine;
    Bitboard board;
    std::array<int, 4> marks{};
    for (std::size_t i = 0; i < game.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "move " << i + 1 << " in column " << game[i]);
        const ReviewedMove& move = review.Moves()[i];
        const auto values = *engine.SolveColumns(board);
        int best = -GameValue::LATEST_DISC;
        int keeping = 0;
        for (const auto& value : values)
            best = std::max(best, value.value_or(best));
        for (const auto& value : values)
            keeping += value == best ? 1 : 0;
        EXPECT_EQ(move.column, game[i]);
        EXPECT_EQ(move.valueBefore, best);
        EXPECT_EQ(move.valueAfter, values[game[i]]);
        EXPECT_EQ(values[move.keepingColumn], best);
        MoveMark expected = MoveMark::BLUNDER;
        if (move.valueAfter == best) {
            expected = keeping == 1 ? MoveMark::BEST : MoveMark::GOOD;
        } else if (GameValue::ResultOf(move.valueAfter) == GameValue::ResultOf(best)) {
            expected = MoveMark::INACCURACY;
        }
        EXPECT_EQ(move.mark, expected);
        ++marks[static_cast<std::size_t>(move.mark)];
        board.Play(game[i]);
    }
    for (const int count : marks)
        EXPECT_GT(count, 0);
    // The game ended with black's ninth disc.
    EXPECT_EQ(review.OutcomeAfter(static_cast<int>(game.size())), (GameValue::Outcome{CellType::PLAYER_1, 9}));
    // Before its last blunder, white was to win with its 17th disc.
    EXPECT_EQ(review.OutcomeAfter(15), (GameValue::Outcome{CellType::PLAYER_2, 17}));
}

// The first player wins on the empty board with its 21st disc, and only in the centre column; the
// columns beside it draw and the others lose.
TEST(GameReview, MarksTheFirstMoves) {
    struct Case {
        int column;
        MoveMark mark;
        GameValue::Result result;
    };
    const std::vector<Case> cases = {
        {3, MoveMark::BEST, GameValue::Result::WIN},      {2, MoveMark::BLUNDER, GameValue::Result::DRAW},
        {4, MoveMark::BLUNDER, GameValue::Result::DRAW},  {0, MoveMark::BLUNDER, GameValue::Result::LOSS},
        {1, MoveMark::BLUNDER, GameValue::Result::LOSS},  {5, MoveMark::BLUNDER, GameValue::Result::LOSS},
        {6, MoveMark::BLUNDER, GameValue::Result::LOSS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const GameReview review = Reviewed({c.column});
        const ReviewedMove& move = review.Moves().front();
        EXPECT_EQ(move.valueBefore, 1);
        EXPECT_EQ(move.mark, c.mark);
        EXPECT_EQ(GameValue::ResultOf(move.valueAfter), c.result);
        EXPECT_EQ(move.keepingColumn, 3);
        EXPECT_EQ(review.OutcomeAfter(0), (GameValue::Outcome{CellType::PLAYER_1, 21}));
    }
}

TEST(GameReview, SlicesGiveTheSameReviewAsOneCall) {
    const std::vector<int> game = {3, 3, 5, 4, 1, 4, 2, 0, 2, 2, 4, 4, 0, 2, 2, 1, 0, 1, 1, 1, 3, 3};
    const GameReview whole = Reviewed(game);
    auto sliced = GameReview::Of(game);
    ASSERT_TRUE(sliced.has_value());
    EXPECT_EQ(sliced->Progress(), 0.0f);
    float progress = 0.0f;
    int slices = 0;
    while (!sliced->Step({.nodes = 5000})) {
        EXPECT_GE(sliced->Progress(), progress);
        EXPECT_LT(sliced->Progress(), 1.0f);
        progress = sliced->Progress();
        ASSERT_LT(++slices, 100000);
    }
    EXPECT_GT(slices, 10);
    EXPECT_EQ(sliced->Progress(), 1.0f);
    EXPECT_EQ(sliced->Moves(), whole.Moves());
    for (int moves = 0; moves <= static_cast<int>(game.size()); ++moves)
        EXPECT_EQ(sliced->OutcomeAfter(moves), whole.OutcomeAfter(moves)) << moves;
    // A finished review has nothing left to do.
    EXPECT_TRUE(sliced->Step({.nodes = 1}));
}

TEST(GameReview, RefusesListsThatAreNoGame) {
    const std::vector<std::vector<int>> lists = {
        {3, 7}, {-1}, {2, 2, 2, 2, 2, 2, 2}, {0, 1, 0, 1, 0, 1, 0, 1},
    };
    for (const auto& list : lists)
        EXPECT_FALSE(GameReview::Of(list).has_value()) << testing::PrintToString(list);
    auto empty = GameReview::Of({});
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->Progress(), 1.0f);
    EXPECT_TRUE(empty->Step({.nodes = 1}));
    EXPECT_TRUE(empty->Moves().empty());
}

}  // namespace
