#pragma once

#include <cstdint>

namespace Engine {

// The process-wide pseudo-random generator. Every feature draws from the same sequence, so
// re-seeding it (the computer opponent does before each decision) also resets what sounds and
// delays draw next. The sequence is the same on every build for the same seed.
class Random {
public:
    static void InitState(std::int32_t seed);
    // Back to the sequence a new process starts with.
    static void Reset();

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);

    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

    // Uniform float in [0, 1].
    static float Value();

private:
    static std::uint32_t Next();
};

}  // namespace Engine
