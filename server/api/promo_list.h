#pragma once

#include <string>

namespace DravikServer {

// The answer of "php/cross_v2.php" when no list is configured.
inline constexpr const char* EMPTY_PROMO_LIST = R"({"appsList":[]})";

// Reads the cross-promotion list the server hands out: a JSON object whose "appsList" is an array of
// objects (the entries the game reads). Yields it in compact form; throws std::runtime_error with a
// reason that quotes nothing of the file when it is unreadable or of another shape.
std::string ReadPromoList(const std::string& path);

}  // namespace DravikServer
