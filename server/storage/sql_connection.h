#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "storage/player_sql.h"

namespace DravikServer {

// A value bound to a statement parameter: SQL NULL, an integer or a text. Request values reach SQL
// only this way, never inside the statement's text.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;

// One result row, every column as text (none for NULL).
using SqlRow = std::vector<std::optional<std::string>>;

// One open database connection with the player statements prepared. Used by one thread at a time.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // Runs the statement to its end and yields its rows; throws StoreError when the database fails.
    virtual std::vector<SqlRow> Run(PlayerStatement statement, std::span<const SqlValue> params) = 0;
};

}  // namespace DravikServer
