#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Holds a data folder for one process while it lives: an advisory lock on a file in the folder, so
// that two copies of the game never write the same save files. The lock goes with the process, also
// when it is killed.
class FolderLock {
public:
    enum class State {
        Held,         // this process holds the folder
        InUse,        // another process holds it
        Unavailable,  // no lock can be taken there (a read-only folder): nobody can write it either
    };

    static constexpr const char* LOCK_FILE = "dravik.lock";

    // Creates the folder when it is missing.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return state_; }
    // Why the lock is not held: the holder's process id, or the error.
    const std::string& Detail() const { return detail_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string detail_;
};

}  // namespace Engine
