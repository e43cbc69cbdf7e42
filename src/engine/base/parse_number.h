#pragma once

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A decimal number that is the whole text ("1", "-0.5", ".25", "1e3"); none for anything else,
// infinities and NaN included. Read with strtof, since the browser build's standard library has no
// from_chars for floating point; strtof's extras (leading blanks, "+", hexadecimal) are refused.
inline std::optional<float> ParseFloat(std::string_view text) {
    const std::string_view digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.') ||
        (digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X')))
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace Engine
