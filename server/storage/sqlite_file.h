#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace DravikServer {

// Past this size a checkpoint empties the write-ahead log even if it has to wait between writes.
inline constexpr std::uint64_t WAL_TRUNCATE_BYTES = 16u << 20;
// What a log that was emptied by the writers keeps of its file ("PRAGMA journal_size_limit").
inline constexpr std::int64_t WAL_KEPT_BYTES = 4 << 20;

// What the connections of one server to one SQLite file share.
//
// The file takes one writer at a time, so writes take turns on `writeLock`: waiting on it is fair and
// prompt, where SQLite's busy handler would poll with sleeps. A writer that finds the file busy
// anyway (another process writes) lets go of the lock while it waits.
//
// The write-ahead log is copied into the database by a thread of its own, so that the flush to disk
// never stalls a request that happens to commit at that moment: a passive checkpoint every second,
// which never blocks anybody, and a truncating one, taken between two writes, as soon as a commit
// has grown the log past WAL_TRUNCATE_BYTES all the same (a steady stream of writes keeps passive
// checkpoints from ever finishing, and so the log from starting over).
class SqliteFile {
public:
    explicit SqliteFile(std::string path);
    // Empties the log, so that a clean stop leaves the database in one file.
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    const std::string& path() const { return path_; }

    // Told by every commit: the log now holds this many frames.
    void LogGrew(int frames);

    std::mutex writeLock;

private:
    void CheckpointLoop();
    // Opens the checkpoint's connection if needed; false when the file cannot be read yet.
    bool Open();
    void Checkpoint(bool truncate);

    std::string path_;
    sqlite3* db_ = nullptr;  // the checkpoint thread's own
    std::mutex stopLock_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    bool tooLarge_ = false;
    std::thread checkpointer_;
};

// The size of the write-ahead log beside the database file (0 when there is none).
std::uint64_t WalFileBytes(const std::string& databasePath);

}  // namespace DravikServer
