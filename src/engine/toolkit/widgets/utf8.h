/*
 * Steps through UTF-8 text by code point while working in byte offsets. Each function tells a code
 * point's first byte from the rest by the top two bits; none checks that the text is well formed.
 */
#pragma once

#include <cstddef>
#include <string_view>

namespace Engine::Utf8 {

// Byte offsets of code point boundaries; continuation bytes are 10xxxxxx.
inline std::size_t Next(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
        ++pos;
    return pos;
}
inline std::size_t Previous(std::string_view text, std::size_t pos) {
    // pos must not exceed the text's size, as the byte before it is read.
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
        --pos;
    return pos;
}
inline std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    // Counts first bytes only: a letter stored in two bytes adds one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace Engine::Utf8
