#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace DravikServer {

// Query parameters or form fields by name, decoded; a name may occur more than once.
using Params = std::multimap<std::string, std::string>;

// The value of one parameter. A parameter given twice is refused rather than guessed at.
struct ParamValue {
    enum class Kind { Missing, One, Repeated };
    Kind kind = Kind::Missing;
    std::string_view value;

    bool missing() const { return kind == Kind::Missing; }
    bool one() const { return kind == Kind::One; }
};

ParamValue FindParam(const Params& params, const std::string& name);

// The most entries one leaderboard answer holds.
inline constexpr int MAX_LEADERS = 100;

// A user id: 1 to 20 decimal digits whose value fits a signed 64-bit integer, which is how the
// leaderboard carries it (both networks' ids are numeric).
std::optional<std::int64_t> ParseUid(std::string_view text);

// The change of a counter: the client only ever sends -1, 0 or 1.
std::optional<std::int32_t> ParseCounterChange(std::string_view text);

// The size of a leaderboard request: decimal digits, at most MAX_LEADERS taken.
std::optional<int> ParseLeaderCount(std::string_view text);

}  // namespace DravikServer
