/*
 * Resolves request paths to files, keeps the results in a map and checks them against the disk
 * before they are sent. Find serves a fresh entry or has Load read the path anew and Store put the
 * result in the map; Open is the last step, run for the one form an answer uses. The mutex guards
 * the map and the byte count but is not held during disk work, so two threads may load the same
 * path and the later Store replaces the earlier. Entries are shared and constant, so an answer can
 * keep using one that has been replaced or dropped. The byte count must change together with the
 * map, as it stands for the contents of the entries in it.
 */
#include "http/site_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

namespace DravikServer {
namespace fs = std::filesystem;
namespace {

// The forms made at build time beside a file, in the order they are preferred.
struct Compression {
    const char* suffix;
    const char* coding;
};
// This order becomes the order of SiteFile::forms, where the earlier form wins when a client rates
// both alike.
constexpr std::array<Compression, 2> COMPRESSIONS = {{{".br", "br"}, {".gz", "gzip"}}};

// Two seconds and 5 nanoseconds give 2000000005.
std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The validator of a form: its modification time and size, and its coding.
std::string EntityTag(const FileStamp& stamp, const char* coding) {
    // The longest tag, two 16-digit hex numbers with "-gzip", dash and quotes, takes 40 characters
    // and fits. A time of 255 and a size of 4096 in brotli give "ff-1000-br" within its quotes.
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%llx-%llx%s%s\"", static_cast<unsigned long long>(stamp.modified),
                  static_cast<unsigned long long>(stamp.size), coding != nullptr ? "-" : "",
                  coding != nullptr ? coding : "");
    return tag;
}

// Asks the descriptor, not the path, so the stamp describes the very file that was opened even if
// its name now leads elsewhere. Directories, pipes and devices give none.
std::optional<FileStamp> StampOfOpen(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return StampOf(status);
}

// The whole content of an open file of `size` bytes; none when it could not be read whole.
std::shared_ptr<const std::string> ReadAll(int fd, std::size_t size) {
    auto bytes = std::make_shared<std::string>(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        // A read may return less than asked or be interrupted, hence the loop. Zero bytes before
        // the end means the file has shrunk, and the partial content is given up.
        const auto n = ::pread(fd, bytes->data() + got, size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return nullptr;
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

std::size_t HeldBytes(const SiteFile& file) {
    std::size_t held = 0;
    for (const auto& form : file.forms)
        held += form.bytes ? form.bytes->size() : 0;
    return held;
}

// The request path without empty segments, the form the entries are kept under: "/a//b/" and
// "/a/b" name the same file. The path itself when it is in that form already.
std::string_view KeyOf(std::string_view path, std::string& scratch) {
    // The result may point into the path or into scratch, so both must live as long as the key is
    // used. A lone "/" is a key already, although it ends with a slash.
    if (path.find("//") == std::string_view::npos && (path.size() == 1 || !path.ends_with('/'))) return path;
    scratch.clear();
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!segment.empty()) scratch.append("/").append(segment);
    }
    // A path of slashes only, such as "//", has no segments and becomes the root.
    if (scratch.empty()) scratch.assign(1, '/');
    return scratch;
}

}  // namespace

// The inode's change time is included because a file's modification time can be set back after an
// edit.
FileStamp StampOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, static_cast<std::uint64_t>(status.st_size), Nanoseconds(status.st_mtim),
            Nanoseconds(status.st_ctim)};
}

SiteCache::SiteCache(const fs::path& root) : SiteCache(root, Limits()) {}

SiteCache::SiteCache(const fs::path& root, const Limits& limits) : files_(root), limits_(limits) {}

std::shared_ptr<const SiteFile> SiteCache::Find(std::string_view requestPath, Clock::time_point now) {
    if (!requestPath.starts_with('/')) return nullptr;
    std::string scratch;
    const auto key = KeyOf(requestPath, scratch);
    std::shared_ptr<const SiteFile> previous;
    {
        const std::lock_guard lock(mutex_);
        const auto entry = entries_.find(key);
        if (entry != entries_.end()) {
            // With a refresh of one second, an entry resolved at 5.0 s is served at 5.9 s and
            // resolved again at 6.0 s. The old entry is then held as previous, so its contents can
            // be reused even if another thread drops it meanwhile.
            if (now - entry->second->resolved < limits_.refresh) return entry->second;
            previous = entry->second;
        }
    }
    return Store(key, Load(requestPath, previous.get(), now));
}

// No previous entry is passed, so no content held in memory is reused.
std::shared_ptr<const SiteFile> SiteCache::Reload(std::string_view requestPath, Clock::time_point now) {
    if (!requestPath.starts_with('/')) return nullptr;
    std::string scratch;
    return Store(KeyOf(requestPath, scratch), Load(requestPath, nullptr, now));
}

std::optional<FormContent> SiteCache::Open(const StoredForm& form) {
    FormContent content;
    if (form.bytes) {
        struct stat status {};
        if (::stat(form.file.c_str(), &status) != 0 || StampOf(status) != form.stamp) return std::nullopt;
        content.bytes = form.bytes;
        return content;
    }
    // Once open, the descriptor stays with this file even if another is renamed over its path, so
    // the stamp checked here belongs to what is sent.
    content.file = FileHandle(::open(form.file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!content.file.open() || StampOfOpen(content.file.fd()) != form.stamp) return std::nullopt;
    return content;
}

std::size_t SiteCache::heldBytes() const {
    const std::lock_guard lock(mutex_);
    return heldBytes_;
}

std::shared_ptr<const SiteFile> SiteCache::Load(std::string_view requestPath, const SiteFile* previous,
                                                Clock::time_point now) const {
    const auto file = files_.Resolve(requestPath);
    if (!file) return nullptr;
    std::size_t budget = 0;
    {
        const std::lock_guard lock(mutex_);
        // The previous entry's bytes are about to be replaced and do not count as held: with a
        // limit of 32 MiB, 30 held and 4 of them the previous entry's, the budget is 6. The
        // minimum keeps the unsigned subtraction from wrapping.
        const std::size_t held = heldBytes_ - (previous != nullptr ? HeldBytes(*previous) : 0);
        budget = limits_.totalBytes - std::min(held, limits_.totalBytes);
    }
    auto site = std::make_shared<SiteFile>();
    site->contentType = ContentTypeFor(*file);
    site->contentHashed = IsContentHashedName(file->filename().native());
    site->resolved = now;
    // Compressed forms come first and so claim the budget before the file itself. One that is
    // missing or cannot be opened is just left out.
    for (const auto& compression : COMPRESSIONS) {
        const auto sibling = files_.Sibling(*file, compression.suffix);
        if (!sibling) continue;
        if (auto form = LoadForm(*sibling, compression.coding, previous, budget)) site->forms.push_back(std::move(*form));
    }
    auto itself = LoadForm(*file, nullptr, previous, budget);
    // The plain file is required: the answer code takes the last form as the one for clients that
    // accept no compression.
    if (!itself) return nullptr;
    site->forms.push_back(std::move(*itself));
    return site;
}

// The content is kept when the file is small, there is room for it, and it did not change while
// it was read; what was read before is kept when the file has not changed since.
std::optional<StoredForm> SiteCache::LoadForm(const fs::path& file, const char* coding, const SiteFile* previous,
                                              std::size_t& budget) const {
    const FileHandle handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!handle.open()) return std::nullopt;
    const auto stamp = StampOfOpen(handle.fd());
    if (!stamp) return std::nullopt;
    StoredForm form{coding, file, *stamp, EntityTag(*stamp, coding), nullptr};
    if (previous != nullptr) {
        for (const auto& known : previous->forms) {
            // The pointer is shared, so unchanged content is neither read nor copied again.
            if (known.file == file && known.stamp == form.stamp) form.bytes = known.bytes;
        }
    }
    if (!form.bytes && stamp->size <= limits_.fileBytes && stamp->size <= budget) {
        auto bytes = ReadAll(handle.fd(), static_cast<std::size_t>(stamp->size));
        // A second stamp after reading shows whether the file changed meanwhile; if it did, the
        // form stays without content and is opened when sent.
        if (bytes && StampOfOpen(handle.fd()) == form.stamp) form.bytes = std::move(bytes);
    }
    // Reused content is not tested against the budget and may exceed what is left, so the
    // subtraction stops at zero.
    if (form.bytes) budget -= std::min(budget, form.bytes->size());
    return form;
}

std::shared_ptr<const SiteFile> SiteCache::Store(std::string_view key, std::shared_ptr<const SiteFile> file) {
    const std::lock_guard lock(mutex_);
    auto entry = entries_.find(key);
    if (entry != entries_.end()) {
        // A path that no longer resolves loses its entry at once.
        if (!file) {
            Forget(entry);
            return nullptr;
        }
        heldBytes_ = heldBytes_ - HeldBytes(*entry->second) + HeldBytes(*file);
        entry->second = file;
        return file;
    }
    // Misses are not stored, so requests for unknown paths cannot push out real files.
    if (!file) return nullptr;
    // Full: the entry resolved the longest ago makes room.
    if (entries_.size() >= limits_.entries && !entries_.empty()) {
        Forget(std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second->resolved < b.second->resolved;
        }));
    }
    heldBytes_ += HeldBytes(*file);
    // The key is copied because it may view the caller's path or scratch buffer.
    entries_.emplace(std::string(key), file);
    return file;
}

// The caller must hold the mutex. The size is subtracted first, since erasing may free the file,
// and the iterator is invalid afterwards.
void SiteCache::Forget(Entries::iterator entry) {
    heldBytes_ -= HeldBytes(*entry->second);
    entries_.erase(entry);
}

}  // namespace DravikServer
