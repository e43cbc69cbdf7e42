/*
 * Looks parameters up by name and parses their values strictly, so that a repeated name or stray
 * characters are reported instead of being half read.
 */
#include "api/request_values.h"

#include <algorithm>
#include <charconv>

namespace DravikServer {
namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

ParamValue FindParam(const Params& params, const std::string& name) {
    const auto [first, last] = params.equal_range(name);
    if (first == last) return {};
    // Two entries count as repeated even when their values are equal.
    if (std::next(first) != last) return {ParamValue::Kind::Repeated, {}};
    return {ParamValue::Kind::One, first->second};
}

std::optional<std::int64_t> ParseUid(std::string_view text) {
    // The digit test also keeps out a minus sign, which from_chars would take. Values beyond 64
    // signed bits, such as 9223372036854775808, fail in from_chars.
    if (!AllDigits(text) || text.size() > 20) return std::nullopt;
    std::int64_t uid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return uid;
}

std::optional<std::int32_t> ParseCounterChange(std::string_view text) {
    if (text == "-1") return -1;
    if (text == "0") return 0;
    if (text == "1") return 1;
    return std::nullopt;
}

std::optional<int> ParseLeaderCount(std::string_view text) {
    if (!AllDigits(text)) return std::nullopt;
    // Leading zeros aside, a count of more than three digits is over the limit anyway.
    const auto significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (significant.size() > 3) return MAX_LEADERS;
    int count = 0;
    // "007" is read as 7. For "000" nothing is left to parse, so the count stays 0.
    std::from_chars(significant.data(), significant.data() + significant.size(), count);
    return std::min(count, MAX_LEADERS);
}

}  // namespace DravikServer
