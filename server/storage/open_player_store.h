#pragma once

#include <memory>
#include <string>

#include "storage/player_store.h"

namespace DravikServer {

struct StoreSettings {
    std::string sqlitePath;
    // A libpq connection string; when set, it selects PostgreSQL instead of the SQLite file.
    std::string postgres;
    // One per worker thread, so that a request never waits for a connection.
    int connections = 1;
};

// Opens the database the settings name; throws StoreError when it cannot.
std::unique_ptr<PlayerStore> OpenPlayerStore(const StoreSettings& settings);

}  // namespace DravikServer
