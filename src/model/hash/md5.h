#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace DravikModel {

// MD5 message digest (RFC 1321). Used only to check uploads, never for secrecy.
std::array<std::uint8_t, 16> Md5(std::string_view bytes);

}  // namespace DravikModel
