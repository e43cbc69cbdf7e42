/*
 * Builds and queries a table of exact opening values. Positions enumerates the covered positions
 * and sorts them by canonical key; the constructor repeats that enumeration and pairs the n-th
 * character of the text with the n-th position. Value then finds a board by binary search, so any
 * change to the enumeration or its order invalidates existing texts.
 */
#include "core/solver/opening_book.h"

#include <algorithm>
#include <unordered_set>

#include "core/solver/opening_book_data.h"

namespace DravikCore {
namespace {

// One character per value, -21 first; all of them safe inside a C++ string literal.
constexpr std::string_view VALUE_DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg";
// Value 0 has index 21, the digit L, and value 21 has index 42, the last digit.
constexpr int LOWEST_VALUE = -21;

void Enumerate(const Bitboard& board, int maxPly, std::unordered_set<std::uint64_t>& seen,
               std::vector<Bitboard>& positions) {
    if (!seen.insert(board.CanonicalKey()).second) return;
    // A position with an immediate win is left out yet still expanded, since its other moves can
    // lead to covered positions.
    if (!board.CanWinNow()) positions.push_back(board);
    if (board.Moves() == maxPly) return;
    for (int col = 0; col < Bitboard::WIDTH; ++col) {
        if (!board.CanPlay(col)) continue;
        Bitboard child = board;
        child.Play(col);
        if (!child.LastMoverWon()) Enumerate(child, maxPly, seen, positions);
    }
}

}  // namespace

std::vector<Bitboard> OpeningBook::Positions(int maxPly) {
    std::vector<Bitboard> positions;
    // Enumerate stops only when the disc count equals the limit, so a negative limit would let it
    // run through whole games.
    if (maxPly < 0) return positions;
    std::unordered_set<std::uint64_t> seen;
    Enumerate(Bitboard{}, maxPly, seen, positions);
    // The keys are unique thanks to seen, so sorting gives one fixed order whatever order the
    // search found them in.
    std::sort(positions.begin(), positions.end(),
              [](const Bitboard& a, const Bitboard& b) { return a.CanonicalKey() < b.CanonicalKey(); });
    return positions;
}

std::string OpeningBook::Encode(const std::vector<int>& values) {
    std::string text;
    text.reserve(values.size());
    for (const int value : values)
        text += VALUE_DIGITS[static_cast<std::size_t>(value - LOWEST_VALUE)];
    return text;
}

OpeningBook::OpeningBook(int maxPly, std::string_view encodedValues) {
    const std::vector<Bitboard> positions = Positions(maxPly);
    if (positions.size() != encodedValues.size()) return;
    std::vector<std::int8_t> values;
    values.reserve(encodedValues.size());
    for (const char digit : encodedValues) {
        const auto index = VALUE_DIGITS.find(digit);
        if (index == std::string_view::npos) return;
        values.push_back(static_cast<std::int8_t>(static_cast<int>(index) + LOWEST_VALUE));
    }
    // The fields are set only after every digit has been decoded, so an early return leaves the
    // book empty.
    maxPly_ = maxPly;
    values_ = std::move(values);
    keys_.reserve(positions.size());
    for (const Bitboard& board : positions)
        keys_.push_back(board.CanonicalKey());
}

const OpeningBook& OpeningBook::Builtin() {
    static const OpeningBook book(OPENING_BOOK_PLY, OpeningBookValues());
    return book;
}

std::optional<int> OpeningBook::Value(const Bitboard& board) const {
    if (board.Moves() > maxPly_) return std::nullopt;
    const std::uint64_t key = board.CanonicalKey();
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (it == keys_.end() || *it != key) return std::nullopt;
    return values_[static_cast<std::size_t>(it - keys_.begin())];
}

}  // namespace DravikCore
