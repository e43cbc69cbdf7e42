#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// The one JSON document type of the game: objects keep their keys in insertion order (the
// declaration order of a record, the order a file was written in). Numbers are double precision,
// so that a number from outside beyond a float's range still reads and is refused on its own by
// the range check of its value, rather than costing the whole document; the records write their
// floats in a float's shortest form themselves, which reads back to the same float.
using Json = nlohmann::ordered_json;

// Compact one-line text; invalid UTF-8 in a string is replaced rather than thrown over.
inline std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
