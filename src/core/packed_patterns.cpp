/*
 * Turns lines and patterns into two-bit codes and sums or tests the patterns that occur in a line.
 * Both sides go through PackLineValues, so their codes compare directly. Since a pattern fits a
 * line at one shift only, its weight counts at most once.
 */
#include "core/packed_patterns.h"

#include <algorithm>

#include "core/pattern_checker.h"

namespace DravikCore {
namespace {

// The mark 9 does not fit in two bits, so it is stored as 3.
std::uint32_t PositionCode(std::int32_t value) {
    return value == PatternChecker::TARGET_MARK ? PACKED_TARGET_CODE : static_cast<std::uint32_t>(value);
}

}  // namespace

PackedLine PackLineValues(std::span<const std::int32_t> values) {
    PackedLine line;
    line.size = static_cast<std::int32_t>(values.size());
    for (std::int32_t i = 0; i < line.size; ++i) {
        // {0, 1, 9, 1} packs to 4 + 48 + 64 = 116 with target 2.
        line.code |= PositionCode(values[i]) << (2 * i);
        if (values[i] == PatternChecker::TARGET_MARK) line.target = i;
    }
    return line;
}

void PackedPatternTable::Add(std::span<const std::int32_t> patLine, std::int32_t weight) {
    const PackedLine packed = PackLineValues(patLine);
    const std::uint32_t mask = (1u << (2 * packed.size)) - 1;
    // The size must agree too: {9, 1} and {9, 1, 0} both pack to 7.
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.code == packed.code && e.size == packed.size && e.target == packed.target;
    });
    if (same != entries_.end()) {
        same->weight += weight;
        return;
    }
    entries_.push_back({packed.code, mask, packed.size, packed.target, weight});
}

std::int32_t PackedPatternTable::WeightSum(const PackedLine& line) const {
    std::int32_t sum = 0;
    for (const Entry& e : entries_)
        if (e.OccursIn(line)) sum += e.weight;
    return sum;
}

bool PackedPatternTable::AnyMatch(const PackedLine& line) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.OccursIn(line); });
}

}  // namespace DravikCore
