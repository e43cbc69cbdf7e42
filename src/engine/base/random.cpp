/*
 * Keeps one generator state for the process, which seeding or resetting replaces and each draw
 * advances through Next. The public draws scale its 32-bit output to a range, so an added or
 * dropped call shifts what later callers get.
 */
#include "engine/base/random.h"

#include <array>

namespace Engine {
namespace {

// xoshiro128** (Blackman and Vigna): small, fast and fully specified, unlike the standard
// library's distributions, whose output differs between implementations.
constexpr std::array<std::uint32_t, 4> INITIAL_STATE = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
std::array<std::uint32_t, 4> state = INITIAL_STATE;

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    // Going through uint32_t keeps a negative seed from sign-extending: -1 becomes 4294967295.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    // The two outputs always differ, so the state cannot become all zero, which the generator
    // would never leave.
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
             static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
}

void Random::Reset() {
    state = INITIAL_STATE;
}

std::uint32_t Random::Next() {
    const std::uint32_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    // An empty range uses no draw, so the sequence stays where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed int32_t, up to 4294967295.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6; redrawing below it leaves each result equally
        // many draws.
        const auto threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // The high word lies in [0, span): for Range(1, 7) a draw of 0xC0000000 gives 4, so 5 is
    // returned.
    return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    // 24 bits fit a float exactly, and the largest, 16777215, divides to exactly 1.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Engine
