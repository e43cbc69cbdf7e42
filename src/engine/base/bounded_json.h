#pragma once

#include <cstddef>
#include <string_view>

#include "engine/base/json.h"

namespace Engine {

// No JSON the game reads nests anywhere near this deep; hostile text nested deeper is refused before
// a document is built, because building, comparing or copying one recurses once per level.
inline constexpr std::size_t MAX_JSON_DEPTH = 64;

// Whether the arrays and objects of the text nest at most `limit` deep (strings do not count).
// Linear and without recursion; the text need not be valid JSON.
inline bool JsonNestingWithin(std::string_view text, std::size_t limit = MAX_JSON_DEPTH) {
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// Parses without exceptions: a discarded value for text that is not JSON or nests too deep.
inline Json ParseBoundedJson(std::string_view text) {
    if (!JsonNestingWithin(text)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace Engine
