#pragma once

#include <string>
#include <string_view>

namespace DravikGame {

// An entry's id comes from the server and names the entry's picture file. Only ids of 1 to 64
// letters, digits, '_', '-' and '.' that do not start with '.' are accepted: no path separator, no
// "..", no NUL, no hidden file, and nothing a file system could read differently.
bool IsSafePromoId(std::string_view id);

// The id as it may be written to the log: control and non-ASCII bytes as \xNN, cut after 64 bytes.
std::string PrintablePromoId(std::string_view id);

}  // namespace DravikGame
