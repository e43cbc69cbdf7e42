/*
 * Converts between the system clock and file time by changing the tick length and shifting the
 * epoch; a round trip is exact only down to the coarser tick of the two.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// File time: 100-nanosecond ticks since 1601-01-01 00:00 UTC, the stored form of dates.
inline constexpr std::int64_t FILE_TIME_TICKS_PER_SECOND = 10'000'000;
// Ticks between 1601-01-01 and the Unix epoch 1970-01-01.
inline constexpr std::int64_t FILE_TIME_UNIX_EPOCH = 116'444'736'000'000'000;

inline std::int64_t ToFileTime(std::chrono::system_clock::time_point t) {
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            t.time_since_epoch());
    // One second after the Unix epoch is 10,000,000 ticks and gives 116,444,736,010,000,000.
    return ticks.count() + FILE_TIME_UNIX_EPOCH;
}

inline std::chrono::system_clock::time_point FromFileTime(std::int64_t fileTime) {
    // Dates before 1970 become negative counts here.
    const std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>> ticks(fileTime -
                                                                               FILE_TIME_UNIX_EPOCH);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(ticks));
}

}  // namespace Engine
