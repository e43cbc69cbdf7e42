/*
 * Chooses the database from the settings and returns a player store owning the opened connections;
 * a non-empty PostgreSQL string wins over the SQLite path.
 */
#include "storage/open_player_store.h"

#include <vector>

#include "storage/postgres_connection.h"
#include "storage/sql_player_store.h"
#include "storage/sqlite_connection.h"

namespace DravikServer {
namespace {

template <class Connection, class... Shared>
std::unique_ptr<PlayerStore> OpenStore(int count, const Shared&... shared) {
    std::vector<std::unique_ptr<SqlConnection>> connections;
    for (int i = 0; i < count; ++i)
        connections.push_back(std::make_unique<Connection>(shared...));
    return std::make_unique<SqlPlayerStore>(std::move(connections));
}

}  // namespace

std::unique_ptr<PlayerStore> OpenPlayerStore(const StoreSettings& settings) {
    // A count of 0 or less becomes 1, because taking a connection from an empty pool would wait
    // forever.
    const int count = settings.connections > 0 ? settings.connections : 1;
    if (!settings.postgres.empty()) return OpenStore<PostgresConnection>(count, settings.postgres);
    // The connections share one SqliteFile, which holds the write lock they take turns on.
    return OpenStore<SqliteConnection>(count, std::make_shared<SqliteFile>(settings.sqlitePath));
}

}  // namespace DravikServer
