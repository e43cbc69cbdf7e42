/*
 * Keeps one entry per distinct line, with the time it passed and the number held back since. It
 * takes no lock, so callers must take turns.
 */
#include "ops/repeat_filter.h"

namespace DravikServer {

RepeatFilter::RepeatFilter(Clock::duration window, std::size_t maxTracked)
    : window_(window), maxTracked_(maxTracked) {}

std::vector<std::string> RepeatFilter::Admit(std::string_view text, Clock::time_point now) {
    std::vector<std::string> lines;
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (now - it->second.since < window_) {
            ++it;
            continue;
        }
        // Counts come out only when Admit is called again, with whatever text; a window without
        // repeats ends silently.
        if (it->second.held > 0)
            lines.push_back(it->first + " (" + std::to_string(it->second.held) + " more like this held back)");
        it = seen_.erase(it);
    }
    const std::string key(text);
    if (const auto it = seen_.find(key); it != seen_.end()) {
        ++it->second.held;
        return lines;
    }
    // Many different lines at once are no storm of one: forget the counts rather than grow.
    if (seen_.size() >= maxTracked_) seen_.clear();
    seen_.emplace(key, Seen{now});
    lines.push_back(key);
    return lines;
}

}  // namespace DravikServer
