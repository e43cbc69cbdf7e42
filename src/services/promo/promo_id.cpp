/*
 * Checks promotion ids against a fixed set of ASCII characters and renders any id for the log,
 * with one length limit shared by both.
 */
#include "services/promo/promo_id.h"

#include <cstdio>

namespace DravikGame {
namespace {
constexpr std::size_t MAX_ID_LENGTH = 64;
}

bool IsSafePromoId(std::string_view id) {
    if (id.empty() || id.size() > MAX_ID_LENGTH || id.front() == '.') return false;
    for (const char c : id) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '.';
        if (!safe) return false;
    }
    return true;
}

std::string PrintablePromoId(std::string_view id) {
    std::string out;
    for (const char c : id.substr(0, MAX_ID_LENGTH)) {
        const auto byte = static_cast<unsigned char>(c);
        // A line break in an id becomes \x0A, so it cannot split a log entry.
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            // An escape takes four characters and the terminating null, which fits in eight.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    if (id.size() > MAX_ID_LENGTH) out += "...";
    return out;
}

}  // namespace DravikGame
