#pragma once

#include <cstdint>
#include <string_view>

namespace DravikServer {

// What a Range header asks of a representation of `size` bytes. Only one range of bytes is served:
// a header that asks for several, or that cannot be read, is ignored and the whole representation is
// sent, as HTTP allows; a range that starts past the end cannot be satisfied (416).
struct RangeRequest {
    enum class Kind { Whole, Part, Unsatisfiable };
    Kind kind = Kind::Whole;
    std::uint64_t first = 0;
    std::uint64_t last = 0;  // inclusive
};

RangeRequest ParseRange(std::string_view header, std::uint64_t size);

}  // namespace DravikServer
