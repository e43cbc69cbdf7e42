/*
 * Turns URL-encoded text into parameters, giving up on the whole text at the first part it cannot
 * read. A query is cut off its target and then read like a form body: split at "&", then at "=",
 * and only then percent-decoded, so an escaped separator stays part of its name or value.
 */
#include "api/form_fields.h"

namespace DravikServer {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1
            // = 65, an "A".
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Params> DecodeUrlEncoded(std::string_view text) {
    Params fields;
    while (!text.empty()) {
        const auto end = text.find('&');
        const auto pair = text.substr(0, end);
        // The last pair needs its own case: npos + 1 wraps to 0, and the loop would read the same
        // text for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos && pair.find('=', equals + 1) != std::string_view::npos)
            return std::nullopt;
        auto name = PercentDecode(pair.substr(0, equals), true);
        auto value =
            PercentDecode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
        if (!name || !value) return std::nullopt;
        fields.emplace(std::move(*name), std::move(*value));
    }
    return fields;
}

std::optional<Params> DecodeQuery(std::string_view target) {
    const auto question = target.find('?');
    return question == std::string_view::npos ? Params() : DecodeUrlEncoded(target.substr(question + 1));
}

}  // namespace DravikServer
