/*
 * Takes an advisory flock on a file inside the folder without waiting, and keeps the descriptor
 * open for the life of the object, because closing it is what gives the lock back. The state
 * starts as Unavailable, so a failed open or an unexpected lock error only has to fill in the
 * detail.
 */
#include "engine/platform/storage/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

#include "engine/platform/storage/file_ops.h"

namespace Engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    // A failure here is not handled on its own: without the folder the open below fails too, and
    // its errno becomes the detail.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / LOCK_FILE;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        detail_ = FileOps::ErrorText(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            state_ = State::InUse;
            char pid[32] = {};
            const ssize_t got = ::pread(fd_, pid, sizeof pid - 1, 0);
            detail_ = got > 0 ? "process " + std::string(pid, static_cast<std::size_t>(got)) : "another process";
            while (!detail_.empty() && (detail_.back() == '\n' || detail_.back() == ' ')) detail_.pop_back();
        } else {
            detail_ = FileOps::ErrorText(error);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    // The holder's id, for the message of the next one; the lock itself does not depend on it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave the tail of a longer one: 981 over 12345 would
    // leave a stray 5 on a second line.
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace Engine
