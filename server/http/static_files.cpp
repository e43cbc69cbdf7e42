/*
 * Maps a decoded request path to a regular file of the site, or to nothing. Resolve joins the
 * path's segments onto the root and Sibling adds a suffix to a file name; both hand their
 * candidate to Inside, which checks where it really leads on disk. The free functions at the end
 * judge a file by its name alone and never touch the disk.
 */
#include "http/static_files.h"

#include <algorithm>
#include <array>
#include <utility>

namespace DravikServer {
namespace fs = std::filesystem;
namespace {

// "." and ".." are dot segments too.
bool IsSafeSegment(std::string_view segment) {
    // The length 2 is spelled out because the second character is a NUL, at which a plain literal
    // would end.
    return !segment.starts_with('.') &&
           segment.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
}

bool IsLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsInside(const fs::path& root, const fs::path& file) {
    // Compares whole path components, so "/srv/site2/a" is not inside "/srv/site" although its
    // text starts the same.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

}  // namespace

// canonical throws when the folder does not exist. Inside compares canonical paths, so the root
// has to be one too.
StaticFiles::StaticFiles(const fs::path& root) : root_(fs::canonical(root)) {}

std::optional<fs::path> StaticFiles::Resolve(std::string_view requestPath) const {
    if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
    fs::path candidate = root_;
    while (!requestPath.empty()) {
        const auto slash = requestPath.find('/');
        const auto segment = requestPath.substr(0, slash);
        requestPath = slash == std::string_view::npos ? std::string_view() : requestPath.substr(slash + 1);
        // Leading, doubled and trailing slashes give empty segments: "/a//b/" names the same file
        // as "/a/b".
        if (segment.empty()) continue;
        if (!IsSafeSegment(segment)) return std::nullopt;
        candidate /= fs::path(segment);
    }
    std::error_code error;
    // A failed check counts as "not a folder"; Inside then decides on the candidate as it stands.
    if (fs::is_directory(candidate, error)) candidate /= "index.html";
    return Inside(candidate);
}

std::optional<fs::path> StaticFiles::Sibling(const fs::path& file, std::string_view suffix) const {
    // += extends the name itself ("app.js" to "app.js.br"), where /= would look for a child of the
    // file.
    auto sibling = file;
    sibling += suffix;
    return Inside(sibling);
}

// The canonical form follows symbolic links: a link that leads out of the folder, or to a dotfile
// inside it, is refused.
std::optional<fs::path> StaticFiles::Inside(const fs::path& candidate) const {
    std::error_code error;
    const auto file = fs::canonical(candidate, error);
    if (error || !IsInside(root_, file) || !fs::is_regular_file(file, error)) return std::nullopt;
    // Starts after the root's own parts, since the root may itself lie below a dot folder.
    for (auto part = std::next(file.begin(), std::distance(root_.begin(), root_.end())); part != file.end(); ++part) {
        if (!IsSafeSegment(part->native())) return std::nullopt;
    }
    return file;
}

std::string_view ContentTypeFor(const fs::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> types = {{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".svg", "image/svg+xml"},
        {".ttf", "font/ttf"},
        {".woff2", "font/woff2"},
        {".ico", "image/vnd.microsoft.icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".webmanifest", "application/manifest+json; charset=utf-8"},
        // The browser build's bundled data package.
        {".data", "application/octet-stream"},
    }};
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [ext, type] : types) {
        if (ext == extension) return type;
    }
    return "application/octet-stream";
}

bool IsContentHashedName(std::string_view fileName) {
    const auto lastDot = fileName.rfind('.');
    // Also keeps lastDot - 1 below from wrapping around when the only dot comes first.
    if (lastDot == std::string_view::npos || lastDot == 0 || lastDot + 1 == fileName.size()) return false;
    const auto hashDot = fileName.rfind('.', lastDot - 1);
    if (hashDot == std::string_view::npos || hashDot == 0) return false;
    // For "dravik.3f9a0c1b2d4e.wasm" the dots are at 6 and 19, which leaves 19 - 6 - 1 = 12
    // characters.
    const auto hash = fileName.substr(hashDot + 1, lastDot - hashDot - 1);
    return hash.size() == 12 && IsLowerHex(hash);
}

}  // namespace DravikServer
