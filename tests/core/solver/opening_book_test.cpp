#include <gtest/gtest.h>

#include <vector>

#include "core/solver/game_value.h"
#include "core/solver/opening_book.h"
#include "core/solver/perfect_engine.h"

namespace {

using DravikCore::Bitboard;
using DravikCore::OpeningBook;
using DravikCore::PerfectEngine;
namespace GameValue = DravikCore::GameValue;

const OpeningBook& Book() {
    return OpeningBook::Builtin();
}

TEST(OpeningBook, CoversEveryPositionUpToItsLastPly) {
    ASSERT_EQ(Book().MaxPly(), 7);
    const std::vector<Bitboard> positions = OpeningBook::Positions(Book().MaxPly());
    EXPECT_EQ(Book().Size(), positions.size());
    for (const Bitboard& board : positions) {
        ASSERT_TRUE(Book().Value(board).has_value());
        ASSERT_EQ(Book().Value(board.Mirrored()), Book().Value(board));
    }
    // Positions where the side to move completes four at once, and deeper ones, are left out.
    EXPECT_FALSE(Book().Value(*Bitboard::FromColumns(std::vector<int>{0, 1, 0, 1, 0, 1})).has_value());
    EXPECT_FALSE(Book().Value(*Bitboard::FromColumns(std::vector<int>{3, 3, 3, 3, 2, 2, 4, 4})).has_value());
}

// The published result: the first player wins with its 21st disc, the 41st of the game, by
// opening in the centre; the columns beside it draw, the others lose.
TEST(OpeningBook, TheFirstPlayerWinsOnlyInTheCentre) {
    EXPECT_EQ(Book().Value(Bitboard{}), 1);
    const std::vector<int> whiteAfter = {1, 1, 0, -1, 0, 1, 1};  // white's result after each first move
    for (int col = 0; col < 7; ++col) {
        Bitboard board;
        board.Play(col);
        const int value = *Book().Value(board);
        EXPECT_EQ(value > 0 ? 1 : value < 0 ? -1 : 0, whiteAfter[col]) << col;
    }
    EXPECT_EQ(GameValue::OutcomeOf(*Book().Value(Bitboard{}), 0),
              (GameValue::Outcome{DravikCore::CellType::PLAYER_1, 21}));
}

// A sample of the book's positions, spread over it, solved again by search from scratch.
TEST(OpeningBook, AgreesWithAFullSearch) {
    const std::vector<Bitboard> positions = OpeningBook::Positions(Book().MaxPly());
    for (std::size_t i = positions.size() / 8; i < positions.size(); i += positions.size() / 4) {
        PerfectEngine engine(PerfectEngine::DEFAULT_LOG2_TABLE_SLOTS + 2, nullptr);
        EXPECT_EQ(engine.Solve(positions[i]), Book().Value(positions[i])) << "position " << i << " of the book";
    }
}

TEST(OpeningBook, ReadsItsOwnTextAndRefusesAnyOther) {
    const std::vector<Bitboard> positions = OpeningBook::Positions(2);
    // The empty board, 7 positions with one disc and 49 with two, a position and its mirror once.
    ASSERT_EQ(positions.size(), 1u + 4u + 25u);
    std::vector<int> values;
    for (std::size_t i = 0; i < positions.size(); ++i)
        values.push_back(static_cast<int>(i % 43) - 21);
    const std::string text = OpeningBook::Encode(values);
    const OpeningBook book(2, text);
    ASSERT_EQ(book.MaxPly(), 2);
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(book.Value(positions[i]), values[i]);
    EXPECT_EQ(OpeningBook(2, text.substr(1)).MaxPly(), -1);              // a value short
    EXPECT_EQ(OpeningBook(2, std::string(text.size(), '!')).MaxPly(), -1);  // not a value
    EXPECT_EQ(OpeningBook(3, text).MaxPly(), -1);                          // another ply
}

}  // namespace
