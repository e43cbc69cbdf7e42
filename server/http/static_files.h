#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace DravikServer {

// The files of the browser build, served under "/". No request may reach outside the folder: not
// with "..", not with separators smuggled in by percent-encoding, not through a symbolic link.
class StaticFiles {
public:
    // `root` must name an existing folder.
    explicit StaticFiles(const std::filesystem::path& root);

    // The file a decoded request path names ("index.html" for a folder), or none.
    std::optional<std::filesystem::path> Resolve(std::string_view requestPath) const;

private:
    std::filesystem::path root_;  // canonical
};

// The Content-Type of a file by its extension; "application/octet-stream" when unknown.
std::string_view ContentTypeFor(const std::filesystem::path& file);

}  // namespace DravikServer
