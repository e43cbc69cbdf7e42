#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <span>

namespace DravikCore {

// The cells of the board as bits, column by column from the bottom, seven bits a column.
namespace BoardBits {

inline constexpr int COLUMN_BITS = 7;

constexpr std::uint64_t BottomCell(int col) {
    return std::uint64_t{1} << (col * COLUMN_BITS);
}
constexpr std::uint64_t TopCell(int col) {
    return std::uint64_t{1} << (5 + col * COLUMN_BITS);
}
constexpr std::uint64_t ColumnCells(int col) {
    return std::uint64_t{0b111111} << (col * COLUMN_BITS);
}
inline constexpr std::uint64_t BOTTOM_ROW = [] {
    std::uint64_t bits = 0;
    for (int col = 0; col < 7; ++col)
        bits |= BottomCell(col);
    return bits;
}();

}  // namespace BoardBits

// A position of the 7 x 6 board as two bit sets, for the perfect-play engine. Column c owns bits
// 7c .. 7c + 5 from the bottom up, and bit 7c + 6 stays clear, so that a shift by 7 (a row), 6 or
// 8 (the diagonals) never carries a disc from one column's top into the next column's bottom.
// Columns are the rules engine's columns; the engine is left-right symmetric, so which edge is
// column 0 does not matter to it.
class Bitboard {
public:
    static constexpr int WIDTH = 7;
    static constexpr int HEIGHT = 6;
    static constexpr int CELLS = WIDTH * HEIGHT;

    // The board after playing `columns` alternately from the empty board; none when a column is
    // out of range or full, or a move comes after four in a row.
    static std::optional<Bitboard> FromColumns(std::span<const int> columns);

    int Moves() const { return moves_; }
    // True while the first player (black) is to move.
    bool FirstPlayerToMove() const { return moves_ % 2 == 0; }
    std::uint64_t Current() const { return current_; }  // the side to move's discs
    std::uint64_t Mask() const { return mask_; }        // every disc

    bool CanPlay(int col) const { return (mask_ & TopCell(col)) == 0; }
    void Play(int col) { PlayCell((mask_ + BottomCell(col)) & ColumnCells(col)); }
    // Plays the cell of a move bit, which must be a playable cell.
    void PlayCell(std::uint64_t cell) {
        current_ ^= mask_;
        mask_ |= cell;
        ++moves_;
    }

    // The cells a disc can be dropped into now, one per column that is not full.
    std::uint64_t Playable() const { return (mask_ + BOTTOM_ROW) & FULL_BOARD; }
    // True when the side to move completes four in a row by playing into `col`.
    bool IsWinningMove(int col) const { return (Threats(current_) & Playable() & ColumnCells(col)) != 0; }
    bool CanWinNow() const { return (Threats(current_) & Playable()) != 0; }
    // True when the side that moved last has four in a row.
    bool LastMoverWon() const { return HasFour(current_ ^ mask_); }

    // The playable cells that do not let the opponent complete four with the next move: the
    // opponent's playable threat when there is exactly one, none when there are two or more,
    // and never the cell under one of the opponent's threats. Assumes the side to move cannot
    // win at once.
    std::uint64_t NonLosingMoves() const {
        std::uint64_t playable = Playable();
        const std::uint64_t opponentThreats = Threats(current_ ^ mask_);
        const std::uint64_t forced = playable & opponentThreats;
        if (forced != 0) {
            if ((forced & (forced - 1)) != 0) return 0;
            playable = forced;
        }
        return playable & ~(opponentThreats >> 1);
    }

    // The empty cells, playable or not, where a disc of `discs` would complete four in a row.
    std::uint64_t Threats(std::uint64_t discs) const { return ThreatCells(discs, mask_); }
    std::uint64_t OwnThreats() const { return Threats(current_); }
    std::uint64_t OpponentThreats() const { return Threats(current_ ^ mask_); }

    // A number that identifies the position (the discs and who is to move) among all positions:
    // per column, the side to move's discs under a marker bit one above the column's top disc,
    // less the constant bottom row.
    std::uint64_t Key() const { return current_ + mask_; }
    // The key of the mirrored position, and the smaller of the two.
    std::uint64_t MirrorKey() const;
    std::uint64_t CanonicalKey() const {
        const std::uint64_t key = Key();
        const std::uint64_t mirror = MirrorKey();
        return key < mirror ? key : mirror;
    }
    Bitboard Mirrored() const;

    static constexpr std::uint64_t BottomCell(int col) { return BoardBits::BottomCell(col); }
    static constexpr std::uint64_t TopCell(int col) { return BoardBits::TopCell(col); }
    static constexpr std::uint64_t ColumnCells(int col) { return BoardBits::ColumnCells(col); }
    static constexpr int ColumnOf(std::uint64_t cell) { return std::countr_zero(cell) / (HEIGHT + 1); }
    static constexpr int RowOf(std::uint64_t cell) { return std::countr_zero(cell) % (HEIGHT + 1); }

    static constexpr std::uint64_t BOTTOM_ROW = BoardBits::BOTTOM_ROW;
    static constexpr std::uint64_t FULL_BOARD = BoardBits::BOTTOM_ROW * ((std::uint64_t{1} << HEIGHT) - 1);
    // Rows 0, 2 and 4: the rows counted 1, 3 and 5 from the bottom.
    static constexpr std::uint64_t ODD_ROWS = BoardBits::BOTTOM_ROW * 0b010101;

    static std::uint64_t ThreatCells(std::uint64_t discs, std::uint64_t mask);
    static bool HasFour(std::uint64_t discs);

private:
    std::uint64_t current_ = 0;
    std::uint64_t mask_ = 0;
    int moves_ = 0;
};

inline std::uint64_t Bitboard::ThreatCells(std::uint64_t discs, std::uint64_t mask) {
    // Vertical: three discs straight below the cell.
    std::uint64_t cells = (discs << 1) & (discs << 2) & (discs << 3);
    // Horizontal (7) and the two diagonals (6 and 8): the cell completes three discs on either side
    // or fills the gap in a row of four.
    for (const int step : {HEIGHT + 1, HEIGHT, HEIGHT + 2}) {
        std::uint64_t pair = (discs << step) & (discs << (2 * step));
        cells |= pair & (discs << (3 * step));
        cells |= pair & (discs >> step);
        pair = (discs >> step) & (discs >> (2 * step));
        cells |= pair & (discs << step);
        cells |= pair & (discs >> (3 * step));
    }
    return cells & (FULL_BOARD ^ mask);
}

inline bool Bitboard::HasFour(std::uint64_t discs) {
    for (const int step : {1, HEIGHT + 1, HEIGHT, HEIGHT + 2}) {
        const std::uint64_t pair = discs & (discs >> step);
        if ((pair & (pair >> (2 * step))) != 0) return true;
    }
    return false;
}

}  // namespace DravikCore
