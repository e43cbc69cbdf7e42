#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace DravikCore {

// A line through an examined cell in compact form: two bits per position, in line order from
// the lowest bits (0 empty, 1 and 2 the players' discs, 3 the examined cell).
inline constexpr std::uint32_t PACKED_TARGET_CODE = 3;

struct PackedLine {
    std::uint32_t code = 0;
    std::int32_t size = 0;
    std::int32_t target = 0;  // position of the examined cell
};

// Packs line values that hold exactly one examined-cell mark (the form every line of the rules
// engine has); at most 15 positions fit, and no line or pattern is longer than 8.
PackedLine PackLineValues(std::span<const std::int32_t> values);

// Generated patterns in compact form. Every generated pattern holds exactly one examined-cell
// mark, and so does every line; a pattern can therefore only occur with its mark on the line's
// mark, and matching is one shift and one comparison instead of a scan.
class PackedPatternTable {
public:
    void Clear() { entries_.clear(); }
    // Adds a generated pattern; an equal pattern already present just gains the weight.
    void Add(std::span<const std::int32_t> patLine, std::int32_t weight);

    // The summed weight of the patterns that occur in the line.
    std::int32_t WeightSum(const PackedLine& line) const;
    bool AnyMatch(const PackedLine& line) const;

private:
    struct Entry {
        std::uint32_t code;
        std::uint32_t mask;
        std::int32_t size;
        std::int32_t target;
        std::int32_t weight;

        bool OccursIn(const PackedLine& line) const {
            const std::int32_t shift = line.target - target;
            return shift >= 0 && shift + size <= line.size && ((line.code >> (2 * shift)) & mask) == code;
        }
    };

    std::vector<Entry> entries_;
};

}  // namespace DravikCore
