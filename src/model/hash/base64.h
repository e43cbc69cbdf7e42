#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace DravikModel {

// Standard Base64 with padding (RFC 4648, section 4).
std::string Base64Encode(std::span<const std::uint8_t> bytes);

}  // namespace DravikModel
