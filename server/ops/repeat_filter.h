#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace DravikServer {

// Rate-limits identical lines: the first of them in a window passes, the others are only counted.
// Once the window has passed, the count is told in a line of its own, so a storm of the same
// database error costs a line per window instead of a line per request.
class RepeatFilter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RepeatFilter(Clock::duration window, std::size_t maxTracked = 256);

    // The lines to write now for `text`: the counts of windows that have passed, then `text` itself
    // unless it repeats a line that passed within the window.
    std::vector<std::string> Admit(std::string_view text, Clock::time_point now);

private:
    struct Seen {
        Clock::time_point since;
        std::uint64_t held = 0;
    };

    const Clock::duration window_;
    const std::size_t maxTracked_;
    std::unordered_map<std::string, Seen> seen_;
};

}  // namespace DravikServer
