#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace DravikModel {

// JSON with objects that keep their keys in insertion order (declaration order of a record) and
// single-precision numbers, so that every stored float reads back to the same float.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// Compact one-line text; invalid UTF-8 in a string is replaced rather than thrown over.
inline std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace DravikModel
