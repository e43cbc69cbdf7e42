#include "storage/sqlite_file.h"

#include <sqlite3.h>

#include <chrono>

namespace DravikServer {
namespace {

constexpr auto CHECKPOINT_INTERVAL = std::chrono::milliseconds(500);

}  // namespace

SqliteFile::SqliteFile(std::string path) : path_(std::move(path)), checkpointer_([this] { Checkpoint(); }) {}

SqliteFile::~SqliteFile() {
    {
        const std::lock_guard lock(stopLock_);
        stopping_ = true;
    }
    stopped_.notify_one();
    checkpointer_.join();
}

// A passive checkpoint never blocks the writers; whatever it cannot copy now waits for the next one.
// The file may not exist yet when the thread starts (the first connection creates it), so opening it
// is tried again at every turn.
void SqliteFile::Checkpoint() {
    sqlite3* db = nullptr;
    std::unique_lock lock(stopLock_);
    while (!stopped_.wait_for(lock, CHECKPOINT_INTERVAL, [this] { return stopping_; })) {
        if (db == nullptr && sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                             nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            continue;
        }
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    sqlite3_close(db);
}

}  // namespace DravikServer
