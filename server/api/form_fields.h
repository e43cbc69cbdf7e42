#pragma once

#include <optional>
#include <string_view>

#include "api/request_values.h"

namespace DravikServer {

// Decodes an application/x-www-form-urlencoded body ("+" is a space, "%XX" a byte). None when an
// escape is malformed: a body that cannot be read exactly is not guessed at.
std::optional<Params> DecodeUrlEncodedForm(std::string_view body);

}  // namespace DravikServer
