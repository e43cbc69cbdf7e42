#pragma once

#include <array>
#include <memory>
#include <string>

#include "storage/sql_connection.h"
#include "storage/sqlite_file.h"

struct sqlite3;
struct sqlite3_stmt;

namespace DravikServer {

// One connection to the SQLite file, in write-ahead-log mode: readers never wait for the writer.
class SqliteConnection final : public SqlConnection {
public:
    // Opens the file, creating it and the players table when they are missing; throws StoreError.
    explicit SqliteConnection(std::shared_ptr<SqliteFile> file);

    std::vector<SqlRow> Run(PlayerStatement statement, std::span<const SqlValue> params) override;

private:
    void Execute(const std::string& sql);
    void Prepare(PlayerStatement statement);
    void Bind(sqlite3_stmt* prepared, std::span<const SqlValue> params) const;
    // Steps the statement to its end or its first failure, collecting the rows; SQLite's result.
    int Step(sqlite3_stmt* prepared, std::vector<SqlRow>& rows) const;
    [[noreturn]] void Fail(const std::string& what) const;

    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    // Declared in this order so that the statements are finalised before the connection closes.
    std::shared_ptr<SqliteFile> file_;
    std::unique_ptr<sqlite3, Closer> db_;
    std::array<std::unique_ptr<sqlite3_stmt, Finalizer>, PLAYER_STATEMENT_COUNT> statements_;
};

}  // namespace DravikServer
