#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "http/answer_body.h"
#include "http/static_files.h"

namespace DravikServer {

// What tells that a file on disk is still the one that was read: one changed in place has another
// size or time, one replaced under its name another inode.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;   // nanoseconds, of the inode

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& status);

// One stored form of a site's file: the file itself, or its brotli or gzip form made at build time.
struct StoredForm {
    const char* coding = nullptr;  // Content-Encoding; none for the file itself
    std::filesystem::path file;    // canonical
    FileStamp stamp;
    std::string etag;
    // A small file's content, read once; a large one is read from the disk as it is sent.
    std::shared_ptr<const std::string> bytes;
};

// A file of the site as it was resolved: the forms it is stored in and what its answers say of it.
struct SiteFile {
    std::string_view contentType;
    bool contentHashed = false;
    std::vector<StoredForm> forms;  // the compressed ones first, brotli before gzip; the file itself last
    std::chrono::steady_clock::time_point resolved;

    bool compressed() const { return forms.size() > 1; }
};

// What one answer sends of a form, as the disk holds it now: the bytes read before, or the open file.
struct FormContent {
    std::shared_ptr<const std::string> bytes;
    FileHandle file;
};

// The site's files as last resolved, so that a request does not walk its path, follow its links and
// look for the compressed forms again. An entry is resolved anew once it is a second old (a link
// retargeted, a compressed form added or removed), and the form an answer sends is checked against
// the disk first (a stat, or the fstat of the file opened to be sent): a file changed or replaced
// is never sent under the old one's tag. Only files that resolve are kept, small ones with their
// content, in memory and in number bounded by the limits.
class SiteCache {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        std::size_t entries = 1024;
        std::size_t fileBytes = 256 << 10;   // larger forms are read from the disk as they are sent
        std::size_t totalBytes = 32 << 20;   // of the contents held
        std::chrono::milliseconds refresh{std::chrono::seconds(1)};
    };

    explicit SiteCache(const std::filesystem::path& root);
    SiteCache(const std::filesystem::path& root, const Limits& limits);

    // The file a decoded request path names, or none.
    std::shared_ptr<const SiteFile> Find(std::string_view requestPath, Clock::time_point now = Clock::now());
    // The same, resolved from the disk now: for when a form's content no longer is what was read.
    std::shared_ptr<const SiteFile> Reload(std::string_view requestPath, Clock::time_point now = Clock::now());

    // The form's content when the disk still holds what was read; none otherwise.
    static std::optional<FormContent> Open(const StoredForm& form);

    std::size_t heldBytes() const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    using Entries = std::unordered_map<std::string, std::shared_ptr<const SiteFile>, KeyHash, std::equal_to<>>;

    std::shared_ptr<const SiteFile> Load(std::string_view requestPath, const SiteFile* previous,
                                         Clock::time_point now) const;
    std::optional<StoredForm> LoadForm(const std::filesystem::path& file, const char* coding,
                                       const SiteFile* previous, std::size_t& budget) const;
    std::shared_ptr<const SiteFile> Store(std::string_view key, std::shared_ptr<const SiteFile> file);
    void Forget(Entries::iterator entry);

    StaticFiles files_;
    Limits limits_;
    mutable std::mutex mutex_;
    Entries entries_;
    std::size_t heldBytes_ = 0;
};

}  // namespace DravikServer
