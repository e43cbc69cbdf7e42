#pragma once

#include <string>
#include <string_view>

namespace DravikGame::Utils {

// The MD5 digest of the text's UTF-8 bytes in standard Base64 (24 characters): the check value of a
// save upload.
std::string GetHash(std::string_view text);

}  // namespace DravikGame::Utils
