/*
 * Turns a Range header into inclusive offsets that lie within the representation. What cannot be
 * read becomes the default, Whole; Unsatisfiable is kept for well-formed ranges that select no
 * byte.
 */
#include "http/byte_range.h"

#include <charconv>
#include <optional>

namespace DravikServer {
namespace {

std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: from_chars stops at the first other character, so "12a" would
    // otherwise pass as 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

RangeRequest ParseRange(std::string_view header, std::uint64_t size) {
    constexpr std::string_view UNIT = "bytes=";
    if (!header.starts_with(UNIT) || header.find(',') != std::string_view::npos) return {};
    const auto spec = header.substr(UNIT.size());
    const auto dash = spec.find('-');
    if (dash == std::string_view::npos) return {};
    const auto firstText = spec.substr(0, dash);
    const auto lastText = spec.substr(dash + 1);
    if (firstText.empty()) {
        // "-n": the last n bytes.
        const auto suffix = Number(lastText);
        if (!suffix) return {};
        if (*suffix == 0 || size == 0) return {RangeRequest::Kind::Unsatisfiable};
        // With size 2000, "-500" gives 1500 to 1999; with size 200 it gives 0 to 199.
        return {RangeRequest::Kind::Part, *suffix >= size ? 0 : size - *suffix, size - 1};
    }
    const auto first = Number(firstText);
    // An open end, as in "100-", becomes the largest value and is cut to size - 1 below.
    const auto last = lastText.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : Number(lastText);
    if (!first || !last || *last < *first) return {};
    // This also catches size 0, so size - 1 cannot wrap.
    if (*first >= size) return {RangeRequest::Kind::Unsatisfiable};
    return {RangeRequest::Kind::Part, *first, std::min(*last, size - 1)};
}

}  // namespace DravikServer
