#include "storage/sqlite_file.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "ops/server_log.h"

namespace DravikServer {
namespace {

constexpr auto CHECKPOINT_INTERVAL = std::chrono::seconds(1);
// How long a truncating checkpoint waits for readers to leave their snapshots.
constexpr int TRUNCATE_WAIT_MS = 1000;
// A frame of the log holds a page (4 KiB unless the file says otherwise) and its header.
constexpr std::uint64_t FRAME_BYTES = 4096 + 24;

}  // namespace

SqliteFile::SqliteFile(std::string path)
    : path_(std::move(path)), checkpointer_([this] { CheckpointLoop(); }) {}

SqliteFile::~SqliteFile() {
    {
        const std::lock_guard lock(stopLock_);
        stopping_ = true;
    }
    stopped_.notify_one();
    checkpointer_.join();
}

// The file may not exist yet when the thread starts (the first connection creates it), so opening it
// is tried again at every turn.
void SqliteFile::CheckpointLoop() {
    std::unique_lock lock(stopLock_);
    for (;;) {
        stopped_.wait_for(lock, CHECKPOINT_INTERVAL, [this] { return stopping_ || tooLarge_; });
        if (stopping_) break;
        tooLarge_ = false;
        lock.unlock();
        if (Open()) Checkpoint(WalFileBytes(path_) > WAL_TRUNCATE_BYTES);
        lock.lock();
    }
    lock.unlock();
    if (Open()) Checkpoint(true);
    sqlite3_close(db_);
}

void SqliteFile::LogGrew(int frames) {
    if (static_cast<std::uint64_t>(frames) * FRAME_BYTES <= WAL_TRUNCATE_BYTES) return;
    {
        const std::lock_guard lock(stopLock_);
        tooLarge_ = true;
    }
    stopped_.notify_one();
}

// A checkpoint finds the log through the connection's view of the database: a connection that has
// never read the file does not know it is in write-ahead-log mode, and its checkpoints do nothing.
// So the new connection reads the schema before its first checkpoint.
bool SqliteFile::Open() {
    if (db_ != nullptr) return true;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    const bool opened = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
                        sqlite3_busy_timeout(db_, TRUNCATE_WAIT_MS) == SQLITE_OK &&
                        sqlite3_exec(db_,
                                     ("PRAGMA journal_size_limit = " + std::to_string(WAL_KEPT_BYTES) +
                                      "; SELECT count(*) FROM sqlite_master;")
                                         .c_str(),
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!opened) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return opened;
}

// A truncating checkpoint holds the in-process writers back (they would only make it wait longer);
// one that cannot finish in time is tried again at the next turn.
void SqliteFile::Checkpoint(bool truncate) {
    int result = SQLITE_OK;
    if (truncate) {
        const std::lock_guard writing(writeLock);
        result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    } else {
        result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    if (result != SQLITE_OK && result != SQLITE_BUSY)
        LogLine(LogLevel::Warning, std::string("SQLite checkpoint failed: ") + sqlite3_errmsg(db_));
}

std::uint64_t WalFileBytes(const std::string& databasePath) {
    std::error_code error;
    const auto size = std::filesystem::file_size(databasePath + "-wal", error);
    return error ? 0 : size;
}

}  // namespace DravikServer
