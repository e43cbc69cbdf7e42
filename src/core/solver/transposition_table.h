#pragma once

#include <cstdint>
#include <vector>

namespace DravikCore {

// The perfect-play engine's memory of searched positions: for a position key, a bound on its
// score, the depth it was searched to and the best move found. A key has two slots, its own and
// its neighbour's; a new entry takes the place of the shallower of the two. The slots are
// allocated once, by the constructor.
class TranspositionTable {
public:
    enum class Bound : std::uint8_t { NONE = 0, LOWER = 1, UPPER = 2, EXACT = 3 };
    static constexpr int NO_MOVE = 7;

    struct Entry {
        int score = 0;
        int depth = 0;
        Bound bound = Bound::NONE;
        int move = NO_MOVE;
    };

    static constexpr int MIN_LOG2_SLOTS = 18;
    static constexpr int MAX_LOG2_SLOTS = 30;

    // About 2^log2Slots slots of 8 bytes; log2Slots is brought into 18..30.
    explicit TranspositionTable(int log2Slots);

    void Clear();
    // Keys are Bitboard keys (below 2^49); scores fit in 16 bits, depths in 8.
    void Store(std::uint64_t key, int score, int depth, Bound bound, int move);
    // The entry stored for the key, or one with Bound::NONE.
    Entry Probe(std::uint64_t key) const;

    std::size_t SlotCount() const { return slots_.size(); }
    std::size_t Bytes() const { return slots_.size() * sizeof(Slot); }

private:
    // The slot count is a prime, so the key's own slot index and the quotient of the key by the
    // count give the key back: the quotient, and whether the entry sits in the neighbour's slot,
    // are all a slot needs to tell its key from the others.
    struct Slot {
        std::uint32_t quotient;
        std::int16_t score;
        std::uint8_t depth;
        std::uint8_t flags;  // the bound in bits 0-1, in the neighbour's slot in bit 2, the move above
    };

    std::size_t Partner(std::size_t home) const;
    static bool Holds(const Slot& slot, std::uint32_t quotient, bool inPartner);

    std::vector<Slot> slots_;
};

}  // namespace DravikCore
