#pragma once

#include <memory>
#include <string>

#include "storage/sql_connection.h"

struct pg_conn;

namespace DravikServer {

// One connection to PostgreSQL with the player statements prepared. Several server processes may
// share the database: every change is one statement, which PostgreSQL applies atomically.
class PostgresConnection final : public SqlConnection {
public:
    // Connects with a libpq connection string and creates the players table when it is missing;
    // throws StoreError.
    explicit PostgresConnection(const std::string& connectionString);

    std::vector<SqlRow> Run(PlayerStatement statement, std::span<const SqlValue> params) override;

private:
    void Connect();
    void PrepareAll();
    [[noreturn]] static void Fail(const std::string& what);

    struct Closer {
        void operator()(pg_conn* connection) const;
    };

    std::unique_ptr<pg_conn, Closer> connection_;
};

}  // namespace DravikServer
