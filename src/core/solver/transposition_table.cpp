/*
 * Remembers search results in a prime-sized array of packed slots. A key's home is its remainder
 * by the slot count, and the neighbour is the slot whose index differs in the lowest bit. Store
 * and Probe split the key in the same way and both ask Holds, so an entry written to either place
 * is found again.
 */
#include "core/solver/transposition_table.h"

#include <algorithm>

namespace DravikCore {
namespace {

constexpr std::uint8_t BOUND_BITS = 0b11;
constexpr std::uint8_t PARTNER_BIT = 0b100;
constexpr int MOVE_SHIFT = 3;

bool IsPrime(std::uint64_t n) {
    if (n < 2) return false;
    for (std::uint64_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// The largest prime below 2^log2.
std::uint64_t PrimeBelowPowerOfTwo(int log2) {
    // Trial division is cheap enough here: log2 is at most 30, so no divisor tried goes beyond
    // 2^15.
    std::uint64_t n = (std::uint64_t{1} << log2) - 1;
    while (!IsPrime(n))
        --n;
    return n;
}

}  // namespace

TranspositionTable::TranspositionTable(int log2Slots) {
    // Keys are below 2^49: with at least 2^18 slots every quotient fits in 32 bits.
    slots_.resize(PrimeBelowPowerOfTwo(std::clamp(log2Slots, MIN_LOG2_SLOTS, MAX_LOG2_SLOTS)));
    Clear();
}

void TranspositionTable::Clear() {
    // Zero flags mean Bound::NONE, so Holds turns down a cleared slot even for keys whose quotient
    // is 0.
    std::fill(slots_.begin(), slots_.end(), Slot{0, 0, 0, 0});
}

std::size_t TranspositionTable::Partner(std::size_t home) const {
    // Slots pair up as 0 and 1, 2 and 3, and so on. The prime count is odd, so the last slot has
    // no neighbour and is returned as its own partner, which the callers test for.
    const std::size_t partner = home ^ 1u;
    return partner < slots_.size() ? partner : home;
}

bool TranspositionTable::Holds(const Slot& slot, std::uint32_t quotient, bool inPartner) {
    // Neighbouring homes can share a quotient: keys 2 and 3 both have quotient 0. In slot 3 the
    // partner bit tells them apart, clear for key 3 and set for key 2.
    return (slot.flags & BOUND_BITS) != 0 && slot.quotient == quotient && ((slot.flags & PARTNER_BIT) != 0) == inPartner;
}

void TranspositionTable::Store(std::uint64_t key, int score, int depth, Bound bound, int move) {
    const std::size_t home = key % slots_.size();
    const auto quotient = static_cast<std::uint32_t>(key / slots_.size());
    const std::size_t partner = Partner(home);
    // The key's own entry is updated where it is; otherwise the shallower of the two entries
    // goes, as a deeper search was the dearer to make.
    bool inPartner = false;
    if (partner != home && !Holds(slots_[home], quotient, false)) {
        // On equal depths the home slot is overwritten. An empty neighbour has depth 0, so it is
        // taken before a deeper home entry is lost.
        inPartner = Holds(slots_[partner], quotient, true) || slots_[partner].depth < slots_[home].depth;
    }
    Slot& slot = slots_[inPartner ? partner : home];
    slot.quotient = quotient;
    slot.score = static_cast<std::int16_t>(score);
    slot.depth = static_cast<std::uint8_t>(depth);
    slot.flags = static_cast<std::uint8_t>(static_cast<unsigned>(bound) | (inPartner ? PARTNER_BIT : 0u) |
                                           (static_cast<unsigned>(move) << MOVE_SHIFT));
}

TranspositionTable::Entry TranspositionTable::Probe(std::uint64_t key) const {
    const std::size_t home = key % slots_.size();
    const auto quotient = static_cast<std::uint32_t>(key / slots_.size());
    const std::size_t partner = Partner(home);
    const Slot* slot = nullptr;
    if (Holds(slots_[home], quotient, false)) {
        slot = &slots_[home];
    } else if (partner != home && Holds(slots_[partner], quotient, true)) {
        slot = &slots_[partner];
    }
    if (slot == nullptr) return {};
    return {slot->score, slot->depth, static_cast<Bound>(slot->flags & BOUND_BITS), slot->flags >> MOVE_SHIFT};
}

}  // namespace DravikCore
