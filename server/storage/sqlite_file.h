#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace DravikServer {

// What the connections of one server to one SQLite file share.
//
// The file takes one writer at a time, so writes take turns on `writeLock`: waiting on it is fair and
// prompt, where SQLite's busy handler would poll with sleeps (the busy time-out remains for other
// processes using the file). And the write-ahead log is copied into the database by a thread of its
// own, so that the flush to disk never stalls a request that happens to commit at that moment.
class SqliteFile {
public:
    explicit SqliteFile(std::string path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    const std::string& path() const { return path_; }

    std::mutex writeLock;

private:
    void Checkpoint();

    std::string path_;
    std::mutex stopLock_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace DravikServer
