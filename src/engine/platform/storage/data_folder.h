#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The app's persistent data folder: the player's save files and caches. Names are paths relative to
// the folder ("save.dat", "PromoImages/7.png"); a name that would leave the folder is refused.
// Every failure is logged as a warning and reported through the result; nothing throws.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path PathOf(std::string_view name) const { return root_ / std::filesystem::path(name); }

    bool Exists(std::string_view name) const;

    // The first line without its line break (empty for an empty file); none when the file is missing or
    // cannot be read.
    std::optional<std::string> ReadFirstLine(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;

    // Replace the file as a whole and atomically: the content goes to a temporary file beside it, is
    // flushed to the disk and then renamed over the old file, so that the file always holds either the
    // old or the new content. A failed write leaves the old file as it was. Missing folders are created.
    bool WriteLine(std::string_view name, std::string_view line);
    bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes);

    // Appends one line; for logs of events, where a lost last line costs nothing.
    bool AppendLine(std::string_view name, std::string_view line);

    // Creates the folder itself (empty name) or a folder inside it, with any missing parents.
    bool CreateDirectory(std::string_view name = {});

    // Renames a file that cannot be used to "<name>.<tag>-<UTC time>" (with a counter when that exists
    // already), so that it is kept for the player and no longer read or overwritten. Returns the new path.
    std::optional<std::filesystem::path> MoveAside(std::string_view name, std::string_view tag);

    // The folder the app uses: set by the app from its settings, else DefaultRoot(). An empty root
    // goes back to the default.
    static DataFolder Current();
    static void SetCurrentRoot(std::filesystem::path root);

    // $XDG_DATA_HOME/dravik when that is an absolute path, else ~/.local/share/dravik.
    static std::filesystem::path DefaultRoot();

    // Called after every change that a data folder made to its files (the browser build then
    // flushes its file storage to the browser's database). Empty: nobody is told.
    static void SetChangeObserver(std::function<void()> observer);

private:
    bool IsSafeName(std::string_view name) const;
    bool EnsureFolder(const std::filesystem::path& folder) const;
    bool WriteAtomically(std::string_view name, std::string_view first, std::string_view second);
    static void Changed();

    std::filesystem::path root_;
};

}  // namespace Engine
