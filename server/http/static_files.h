#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace DravikServer {

// The files of the browser build, served under "/". No request may reach outside the folder: not
// with "..", not with separators smuggled in by percent-encoding, not through a symbolic link; and
// none reaches a dotfile (".git", ".env") or anything inside a dot folder.
class StaticFiles {
public:
    // `root` must name an existing folder.
    explicit StaticFiles(const std::filesystem::path& root);

    // The file a decoded request path names ("index.html" for a folder), or none.
    std::optional<std::filesystem::path> Resolve(std::string_view requestPath) const;

    // The file beside a resolved one whose name adds `suffix` (its precompressed form), or none.
    std::optional<std::filesystem::path> Sibling(const std::filesystem::path& file, std::string_view suffix) const;

private:
    std::optional<std::filesystem::path> Inside(const std::filesystem::path& candidate) const;

    std::filesystem::path root_;  // canonical
};

// The Content-Type of a file by its extension; "application/octet-stream" when unknown.
std::string_view ContentTypeFor(const std::filesystem::path& file);

// Whether a file's name carries the hash of its content, "<stem>.<12 lowercase hex digits>.<ext>"
// ("dravik.3f9a0c1b2d4e.wasm"): such a file never changes under its name.
bool IsContentHashedName(std::string_view fileName);

}  // namespace DravikServer
