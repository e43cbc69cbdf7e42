/*
 * Declares the store that carries out player operations as prepared statements on pooled
 * connections, whichever database is behind them.
 */
#pragma once

#include <memory>
#include <vector>

#include "storage/connection_pool.h"
#include "storage/player_store.h"
#include "storage/sql_connection.h"

namespace DravikServer {

// The player store over any SQL database: the statements are shared, the connections differ.
class SqlPlayerStore final : public PlayerStore {
public:
    // Takes ownership of the connections; the vector must not be empty, or the first call waits
    // forever.
    explicit SqlPlayerStore(std::vector<std::unique_ptr<SqlConnection>> connections);

    std::optional<StoredPlayer> LoadPlayer(std::int64_t uid) override;
    void SavePlayer(std::int64_t uid, const PlayerUpload& upload) override;
    std::int32_t ReadCounter(std::int64_t uid, Counter counter) override;
    std::optional<std::int32_t> ChangeCounter(std::int64_t uid, Counter counter, std::int32_t delta) override;
    std::vector<LeaderEntry> TopRatings(int count) override;
    void Ping() override;

private:
    // Holds one connection for a single statement; the parameters need to live only until it
    // returns.
    std::vector<SqlRow> Run(PlayerStatement statement, std::initializer_list<SqlValue> params);

    ConnectionPool<SqlConnection> pool_;
};

}  // namespace DravikServer
