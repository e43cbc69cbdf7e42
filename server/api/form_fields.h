#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/request_values.h"

namespace DravikServer {

// Decodes "%XX" escapes (and "+" as a space when `plusIsSpace`); none when an escape is malformed.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace);

// Decodes a query or an application/x-www-form-urlencoded body ("+" is a space, "%XX" a byte). None
// when an escape is malformed or a value holds an unencoded "=": a text that cannot be read exactly
// is not guessed at ("uid=5=5" is no player's id).
std::optional<Params> DecodeUrlEncoded(std::string_view text);

// The parameters of a request target's query (after its "?"; none when there is no "?").
std::optional<Params> DecodeQuery(std::string_view target);

}  // namespace DravikServer
