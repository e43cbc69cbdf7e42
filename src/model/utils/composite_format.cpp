/*
 * Walks the pattern once, copying ordinary bytes and replacing placeholders with arguments padded
 * by code points rather than bytes. ParsePlaceholder reads what stands between the braces, and its
 * failure leaves the placeholder in the output. Inserted arguments are not scanned again, so
 * braces inside them stay literal.
 */
#include "model/utils/composite_format.h"

#include <charconv>
#include <cstdlib>

#include "engine/base/log.h"

namespace DravikGame::Utils {
namespace {

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "хід" gives 3
    // although it takes 6 bytes.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

struct Placeholder {
    std::size_t index = 0;
    long width = 0;
};

// Reads "n[,width][:format]" (the text between the braces).
bool ParsePlaceholder(std::string_view body, Placeholder& out) {
    const std::size_t colon = body.find(':');
    // Without a colon, find gives npos and the head is the whole body. From "1,-5:x" the head is
    // "1,-5", the index 1 and the width -5.
    const std::string_view head = body.substr(0, colon);
    const std::size_t comma = head.find(',');
    const std::string_view index = head.substr(0, comma);
    const auto parsed = std::from_chars(index.data(), index.data() + index.size(), out.index);
    if (index.empty() || parsed.ec != std::errc() || parsed.ptr != index.data() + index.size()) return false;
    if (comma == std::string_view::npos) return true;
    std::string_view width = head.substr(comma + 1);
    while (!width.empty() && width.front() == ' ')
        width.remove_prefix(1);
    const auto w = std::from_chars(width.data(), width.data() + width.size(), out.width);
    return !width.empty() && w.ec == std::errc() && w.ptr == width.data() + width.size();
}

}  // namespace

std::string FormatComposite(std::string_view pattern, const std::vector<std::string>& args) {
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces must be tested before placeholders: "{{0}}" comes out as "{0}", not as an
        // argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            result += c;
            ++i;
            continue;
        }
        if (c != '{') {
            result += c;
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        Placeholder placeholder;
        if (close == std::string_view::npos ||
            !ParsePlaceholder(pattern.substr(i + 1, close - i - 1), placeholder) ||
            placeholder.index >= args.size()) {
            Engine::Log::Warning("Text pattern \"" + std::string(pattern) +
                                 "\" has a placeholder without an argument");
            result +=
                pattern.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i + 1);
            // The rest of the pattern has just been copied, so going on would write it twice.
            if (close == std::string_view::npos) break;
            i = close;
            continue;
        }
        const std::string& arg = args[placeholder.index];
        const std::size_t width = static_cast<std::size_t>(std::labs(placeholder.width));
        // An argument longer than the width is kept whole; the comparison stops the unsigned
        // subtraction from wrapping.
        const std::string padding(width > CodePoints(arg) ? width - CodePoints(arg) : 0, ' ');
        result += placeholder.width < 0 ? arg + padding : padding + arg;
        i = close;
    }
    return result;
}

}  // namespace DravikGame::Utils
