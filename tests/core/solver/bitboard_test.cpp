#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/solver/bitboard.h"
#include "core/solver/transposition_table.h"
#include "reference_solver.h"

namespace {

using DravikCore::Bitboard;
using DravikCore::TranspositionTable;

Bitboard Board(const std::vector<int>& columns) {
    const auto board = Bitboard::FromColumns(columns);
    EXPECT_TRUE(board.has_value());
    return board.value_or(Bitboard{});
}

TEST(Bitboard, RefusesMovesThatCannotBePlayed) {
    struct Case {
        const char* name;
        std::vector<int> columns;
    };
    const std::vector<Case> cases = {
        {"a seventh disc in a column", {2, 2, 2, 2, 2, 2, 2}},
        {"a column beyond the board", {3, 7}},
        {"a negative column", {-1}},
        {"a move after four in a row", {0, 1, 0, 1, 0, 1, 0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Bitboard::FromColumns(c.columns).has_value()) << c.name;
    EXPECT_TRUE(Bitboard::FromColumns(std::vector<int>{0, 1, 0, 1, 0, 1, 0})->LastMoverWon());
}

TEST(Bitboard, FindsTheCellsThatCompleteFour) {
    // Black: row 0, columns 2 to 4; white: row 1, columns 2 and 3. White to move.
    const Bitboard open = Board({3, 3, 2, 2, 4});
    EXPECT_EQ(open.OpponentThreats(), Bitboard::BottomCell(1) | Bitboard::BottomCell(5));
    EXPECT_EQ(open.NonLosingMoves(), 0u);  // two threats: white cannot stop both
    // Black: column 0, rows 0 to 2; white to move must take (3, 0).
    const Bitboard column = Board({0, 6, 0, 6, 0});
    EXPECT_EQ(column.NonLosingMoves(), Bitboard::BottomCell(0) << 3);
    EXPECT_TRUE(Board({0, 6, 0, 6, 0, 5}).IsWinningMove(0));
    // A gap in a row, and the end of a diagonal that is not playable yet: black at (0,0), (0,1)
    // and (0,3), then at (0,0), (1,1), (2,2).
    EXPECT_EQ(Board({0, 6, 1, 6, 3}).NonLosingMoves(), Bitboard::BottomCell(2));
    const Bitboard diagonal = Board({0, 1, 1, 2, 6, 2, 2});
    EXPECT_EQ(diagonal.OpponentThreats(), Bitboard::BottomCell(3) << 3);
    // Black's row of three on row 1: white must not fill (0, 3) under black's threat.
    const Bitboard underneath = Board({1, 0, 0, 2, 2, 6, 1});
    EXPECT_EQ(underneath.OpponentThreats(), Bitboard::BottomCell(3) << 1);
    EXPECT_EQ(underneath.NonLosingMoves() & Bitboard::ColumnCells(3), 0u);
    EXPECT_NE(underneath.NonLosingMoves() & Bitboard::ColumnCells(4), 0u);
}

// Every position of the first six plies, told apart by a plain grid: keys must be one to one with
// grids, and the mirrored key must be the key of the mirrored grid.
TEST(Bitboard, KeysTellEveryPositionApart) {
    struct Keys {
        std::uint64_t key;
        std::uint64_t mirror;
    };
    std::map<std::uint64_t, std::string> gridOfKey;
    std::map<std::string, Keys> keysOfGrid;
    std::vector<int> columns;
    DravikTest::PlainGrid grid;
    const auto visit = [&](const auto& self) -> void {
        const Bitboard board = Board(columns);
        const std::string text = grid.Text();
        const auto [known, inserted] = gridOfKey.emplace(board.Key(), text);
        EXPECT_TRUE(inserted || known->second == text) << text << " and " << known->second << " share a key";
        keysOfGrid.emplace(text, Keys{board.Key(), board.MirrorKey()});
        EXPECT_EQ(board.Mirrored().Key(), board.MirrorKey());
        if (grid.moves == 6) return;
        for (int col = 0; col < 7; ++col) {
            if (grid.Full(col)) continue;
            grid.Drop(col);
            columns.push_back(col);
            if (!grid.TopMakesFour(col)) self(self);
            columns.pop_back();
            grid.Undo(col);
        }
    };
    visit(visit);
    EXPECT_EQ(gridOfKey.size(), keysOfGrid.size());
    for (const auto& [text, keys] : keysOfGrid) {
        std::string mirrored = text;
        for (std::size_t row = 0; row < 6; ++row)
            std::reverse(mirrored.begin() + static_cast<std::ptrdiff_t>(row * 7),
                         mirrored.begin() + static_cast<std::ptrdiff_t>(row * 7 + 7));
        ASSERT_TRUE(keysOfGrid.contains(mirrored)) << text;
        EXPECT_EQ(keysOfGrid.at(mirrored).key, keys.mirror) << text;
    }
}

// A key has its own slot and its neighbour's: two keys of one slot are both kept, a third one
// takes the place of the shallower entry, and an entry never answers for another key.
TEST(TranspositionTable, KeepsTwoEntriesPerSlotAndTheDeeperOne) {
    TranspositionTable table(TranspositionTable::MIN_LOG2_SLOTS);
    const std::uint64_t size = table.SlotCount();
    const std::uint64_t home = 1000;  // even: its neighbour is slot 1001
    using Bound = TranspositionTable::Bound;
    table.Store(home, 5, 30, Bound::LOWER, 2);
    table.Store(home + size, -7, 10, Bound::UPPER, 4);
    EXPECT_EQ(table.Probe(home).score, 5);
    EXPECT_EQ(table.Probe(home).depth, 30);
    EXPECT_EQ(table.Probe(home).bound, Bound::LOWER);
    EXPECT_EQ(table.Probe(home).move, 2);
    EXPECT_EQ(table.Probe(home + size).score, -7);
    // The neighbour's own key, with the same quotient as the entry in its slot, is not that entry.
    EXPECT_EQ(table.Probe(home + 1 + size).bound, Bound::NONE);
    // A third key of the slot replaces the shallower entry.
    table.Store(home + 2 * size, 1, 20, Bound::EXACT, 3);
    EXPECT_EQ(table.Probe(home).score, 5);
    EXPECT_EQ(table.Probe(home + size).bound, Bound::NONE);
    EXPECT_EQ(table.Probe(home + 2 * size).score, 1);
    // Updating a key keeps it where it is.
    table.Store(home, 6, 31, Bound::EXACT, 1);
    EXPECT_EQ(table.Probe(home).score, 6);
    EXPECT_EQ(table.Probe(home + 2 * size).score, 1);
    // Keys up to the largest a board has come back whole.
    const std::uint64_t largest = (std::uint64_t{1} << 49) - 1;
    table.Store(largest, -21, 42, Bound::EXACT, 0);
    EXPECT_EQ(table.Probe(largest).score, -21);
    table.Clear();
    EXPECT_EQ(table.Probe(home).bound, Bound::NONE);
}

}  // namespace
