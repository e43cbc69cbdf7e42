/*
 * Wraps the POSIX file calls that the storage code builds on. The writing helpers return an error
 * text, empty on success, while reads return a FileRead. Injected lets a hook make a step fail,
 * with errno set so that the usual error path reports it; ReadFileAt itself does not ask the hook.
 * To replace a file, callers use WriteNewFile, Rename and SyncFolder in that order, so that the
 * content is flushed before it takes over the name.
 */
#include "engine/platform/storage/file_ops.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <sys/uio.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

// Larger save files than this are not ours: reading them would only exhaust the memory.
constexpr off_t kMaxFileBytes = off_t{1} << 30;

FileRead Unreadable(std::string error) {
    return {FileRead::Status::Unreadable, {}, std::move(error)};
}

// Guards the hook pointer, since storage calls may come from the writer thread as well as the main
// one.
std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

// Shared, so that a hook with a state of its own (a count of steps) is called itself, not a copy.
std::shared_ptr<StorageFaults::Hook>& CurrentHook() {
    static std::shared_ptr<StorageFaults::Hook> hook;
    return hook;
}

// Writes every byte of the pieces, a batch of them per call, going on after interrupted or partial
// writes. Returns what went wrong, or nothing.
std::string WriteRope(int fd, const TextRope& text) {
    // writev limits the number of pieces per call; 64 is well below the 1024 that Linux allows.
    constexpr std::size_t kBatch = 64;
    const auto& pieces = text.Pieces();
    std::size_t piece = 0, offset = 0;  // the first byte not written yet
    while (piece < pieces.size()) {
        iovec batch[kBatch];
        int count = 0;
        for (std::size_t p = piece; p < pieces.size() && count < static_cast<int>(kBatch); ++p, ++count) {
            // Only the first piece of a batch can be partly written already; the others start at
            // their first byte.
            const std::size_t skip = p == piece ? offset : 0;
            batch[count].iov_base = const_cast<char*>(pieces[p]->data() + skip);
            batch[count].iov_len = pieces[p]->size() - skip;
        }
        ssize_t written = ::writev(fd, batch, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return FileOps::ErrorText(errno);
        }
        // With pieces of 5 and 3 bytes and 6 written, the first piece uses up 5, and the 1 left
        // becomes the offset in the second. The next batch starts there.
        while (written > 0) {
            const std::size_t left = pieces[piece]->size() - offset;
            if (static_cast<std::size_t>(written) < left) {
                offset += static_cast<std::size_t>(written);
                break;
            }
            written -= static_cast<ssize_t>(left);
            ++piece;
            offset = 0;
        }
    }
    return {};
}

}  // namespace

void StorageFaults::SetHook(Hook hook) {
    const std::lock_guard lock(HookMutex());
    // An empty function clears the hook, so Injected has only the pointer to test.
    CurrentHook() = hook ? std::make_shared<StorageFaults::Hook>(std::move(hook)) : nullptr;
}

namespace FileOps {

bool Injected(StorageFaults::Step step, const std::filesystem::path& path) {
    std::shared_ptr<StorageFaults::Hook> hook;
    {
        // The lock is released before the hook is called, so a hook may call SetHook itself. The
        // copied pointer keeps a hook that is replaced meanwhile alive until it returns.
        const std::lock_guard lock(HookMutex());
        hook = CurrentHook();
    }
    if (!hook || !(*hook)(step, path)) return false;
    // Callers build their text from errno, so an injected failure looks like a real I/O error.
    errno = EIO;
    return true;
}

FileRead ReadFile(const std::filesystem::path& path) {
    if (Injected(StorageFaults::Step::ReadFile, path)) return Unreadable(ErrorText(errno));
    return ReadFileAt(path);
}

}  // namespace FileOps

FileRead ReadFileAt(const std::filesystem::path& path) {
    using FileOps::ErrorText;
    // O_NONBLOCK makes the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. Both kinds are then refused by the S_ISREG test.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Unreadable(ErrorText(errno));
    }
    FileRead result{FileRead::Status::Read, {}, {}};
    struct stat info {};
    // Asks the open descriptor and not the path, so that the file checked is the file read.
    if (::fstat(fd, &info) != 0) {
        result = Unreadable(ErrorText(errno));
    } else if (!S_ISREG(info.st_mode)) {
        result = Unreadable("not a regular file");
    } else if (info.st_size > kMaxFileBytes) {
        result = Unreadable("larger than 1 GiB");
    } else {
        result.bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result = Unreadable(ErrorText(errno));
                break;
            }
            if (got == 0) break;
            result.bytes.append(buffer, static_cast<std::size_t>(got));
            // The size from fstat was only a first look: a file can grow while it is read, and
            // files in /proc report 0. Exactly 1 GiB passes; anything more drops all the bytes
            // read.
            if (result.bytes.size() > static_cast<std::size_t>(kMaxFileBytes)) {
                result = Unreadable("larger than 1 GiB");
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

namespace FileOps {

std::string ErrorText(int error) {
    return std::strerror(error);
}

// Follows links at the last part of the path only. A relative target counts from the link's own
// folder: /d/save.dat pointing to "s/a.dat" gives /d/s/a.dat. A path that is no link, or does not
// exist, comes back merely normalized.
std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    std::error_code ec;
    // The kernel's own limit of links in a row; a loop ends here too.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(current, ec); ++hops) {
        const std::filesystem::path target = std::filesystem::read_symlink(current, ec);
        if (ec) break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.lexically_normal();
}

// Reads as pid, counter, clock. The pid comes first because MakerOf reads it back. The counter
// keeps tags of one process apart, across threads too, and the clock helps against a dead process
// that had the same pid.
std::string UniqueTag() {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + "-" +
           std::to_string(static_cast<unsigned long long>(now) % 1000000007ULL);
}

std::string WriteNewFile(const std::filesystem::path& path, const TextRope& text) {
    if (Injected(StorageFaults::Step::CreateFile, path)) return ErrorText(errno);
    // O_EXCL refuses an existing file, and the return below leaves that file alone, since this
    // call did not create it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return ErrorText(errno);
    std::string error;
    if (Injected(StorageFaults::Step::WriteFile, path))
        error = ErrorText(errno);
    else
        error = WriteRope(fd, text);
    // Without this flush, a crash after the caller's rename could leave the file's name on content
    // that never reached the disk.
    if (error.empty() && (Injected(StorageFaults::Step::SyncFile, path) || ::fsync(fd) != 0))
        error = ErrorText(errno);
    // The descriptor is closed after a failure too, but the first error is the one returned.
    if (::close(fd) != 0 && error.empty()) error = ErrorText(errno);
    if (!error.empty()) ::unlink(path.c_str());
    return error;
}

// Replaces an existing `to` in one step. The hook is given the target, because the temporary name
// differs each time.
std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Injected(StorageFaults::Step::Rename, to) || std::rename(from.c_str(), to.c_str()) != 0)
        return ErrorText(errno);
    return {};
}

// A rename changes entries of the folder, so it is sure to outlast a power cut only once the
// folder itself is flushed.
std::string SyncFolder(const std::filesystem::path& folder) {
    if (Injected(StorageFaults::Step::SyncFolder, folder)) return ErrorText(errno);
    // The parent of a bare file name is an empty path, which open would refuse; it stands for the
    // working directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrorText(errno);
    // Some file systems cannot sync a folder at all (EINVAL); their renames are as durable as they get.
    std::string error;
    if (::fsync(fd) != 0 && errno != EINVAL) error = ErrorText(errno);
    ::close(fd);
    return error;
}

std::string Remove(const std::filesystem::path& path) {
    if (Injected(StorageFaults::Step::Remove, path)) return ErrorText(errno);
    // A file that is already gone counts as removed, which lets RollForward be repeated.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return ErrorText(errno);
    return {};
}

}  // namespace FileOps
}  // namespace Engine
