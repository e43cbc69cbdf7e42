#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/solver/bitboard.h"

namespace DravikCore {

// Exact values of every position of the first plies, so that the opening needs no search.
//
// The book covers every position with at most MaxPly() discs that can arise in a game (no four in
// a row on the board) and in which the side to move cannot complete four at once; a position and
// its mirror image share one entry. The values are stored in the order of the positions'
// canonical keys (Bitboard::CanonicalKey), one character each, and the positions themselves are
// enumerated again when a book is made from its text, so the text holds nothing but values.
class OpeningBook {
public:
    // An empty book (it covers nothing).
    OpeningBook() = default;
    // A book of the positions up to `maxPly` discs, with the values in the text form that
    // Encode writes; an empty book when the text does not fit the positions.
    OpeningBook(int maxPly, std::string_view encodedValues);

    // The book compiled into the game.
    static const OpeningBook& Builtin();

    // The positions a book up to `maxPly` discs holds, in book order.
    static std::vector<Bitboard> Positions(int maxPly);
    // Values (from -21 to 21) in the book's text form.
    static std::string Encode(const std::vector<int>& values);

    // -1 for an empty book.
    int MaxPly() const { return maxPly_; }
    std::size_t Size() const { return keys_.size(); }
    // The exact value of a covered position (GameValue), or none.
    std::optional<int> Value(const Bitboard& board) const;

private:
    int maxPly_ = -1;
    std::vector<std::uint64_t> keys_;  // canonical keys, ascending
    std::vector<std::int8_t> values_;
};

}  // namespace DravikCore
