#include "core/solver/bitboard.h"

namespace DravikCore {
namespace {

using BoardBits::COLUMN_BITS;
constexpr std::uint64_t COLUMN_GROUP = (std::uint64_t{1} << COLUMN_BITS) - 1;

// Swaps the 7-bit groups of the columns end for end.
std::uint64_t MirrorColumns(std::uint64_t bits) {
    std::uint64_t mirrored = 0;
    for (int col = 0; col < Bitboard::WIDTH; ++col) {
        const std::uint64_t group = (bits >> (col * COLUMN_BITS)) & COLUMN_GROUP;
        mirrored |= group << ((Bitboard::WIDTH - 1 - col) * COLUMN_BITS);
    }
    return mirrored;
}

}  // namespace

std::optional<Bitboard> Bitboard::FromColumns(std::span<const int> columns) {
    Bitboard board;
    for (const int col : columns) {
        if (col < 0 || col >= WIDTH || !board.CanPlay(col) || board.LastMoverWon()) return std::nullopt;
        board.Play(col);
    }
    return board;
}

std::uint64_t Bitboard::MirrorKey() const {
    // Each column's part of the key stays within its own seven bits, so the key mirrors by groups.
    return MirrorColumns(Key());
}

Bitboard Bitboard::Mirrored() const {
    Bitboard mirrored;
    mirrored.current_ = MirrorColumns(current_);
    mirrored.mask_ = MirrorColumns(mask_);
    mirrored.moves_ = moves_;
    return mirrored;
}

}  // namespace DravikCore
