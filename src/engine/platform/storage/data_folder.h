#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/storage/file_read.h"
#include "engine/platform/storage/text_rope.h"

namespace Engine {

// One file of a commit and its whole new content.
struct FileChange {
    std::string name;
    TextRope text;
};

// The app's persistent data folder: the player's save files and caches. Names are paths relative to
// the folder ("save.dat", "PromoImages/7.png"); a name that would leave the folder is refused.
// A name that is a symbolic link stays one: reads and writes go to its target.
// Every failure is logged as a warning and reported through the result; nothing throws.
class DataFolder {
public:
    // The journal of a commit in progress; see Commit.
    static constexpr std::string_view JOURNAL_FILE = "commit.journal";

    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path PathOf(std::string_view name) const { return root_ / std::filesystem::path(name); }

    bool Exists(std::string_view name) const;

    // Reads the whole file without ever blocking: a FIFO or a device is Unreadable, not waited for.
    FileRead Read(std::string_view name) const;
    // The file as the folder holds it once an interrupted commit is completed: the staged copy of a
    // file that the journal names, else the file itself. For readers that may not complete it.
    FileRead ReadAfterCommit(std::string_view name) const;

    // The first line without its line break (empty for an empty file); none when the file is missing or
    // cannot be read.
    std::optional<std::string> ReadFirstLine(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;

    // Replace the file as a whole and atomically: the content goes to a temporary file of its own beside
    // it, is flushed to the disk and then renamed over the old file, so that the file always holds either
    // the old or the new content. A failed write leaves the old file as it was. Missing folders are created.
    bool WriteLine(std::string_view name, std::string_view line);
    bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes);

    // Appends one line; for logs of events, where a lost last line costs nothing.
    bool AppendLine(std::string_view name, std::string_view line);

    // Creates the folder itself (empty name) or a folder inside it, with any missing parents.
    bool CreateDirectory(std::string_view name = {});

    // Renames a file that cannot be used to "<name>.<tag>-<UTC time>" (with a counter when that exists
    // already), so that it is kept for the player and no longer read or overwritten. A symbolic link
    // stays where it is: its target's content is copied aside instead. Returns the new path.
    std::optional<std::filesystem::path> MoveAside(std::string_view name, std::string_view tag);
    // Copies the content to "<name>.<tag>-<UTC time>" and leaves the file as it is.
    std::optional<std::filesystem::path> CopyAside(std::string_view name, std::string_view tag);

    // Replaces several files as one unit: every new file is written beside its old one and flushed, a
    // journal naming them is written, the new files are renamed over the old ones and the journal is
    // removed. After a crash at any point RecoverCommit, at the next start, completes a commit whose
    // journal is in place, so the folder holds all the old files or all the new ones. A failure is
    // returned, not logged (commits may run on the writer thread), and completing it is left to the next
    // commit or start. The observer is not told: the caller does that on the main thread.
    struct CommitResult {
        bool ok = true;
        std::string error;
    };
    CommitResult Commit(const std::vector<FileChange>& files);

    // Completes an interrupted commit and removes the files that commits and writes of dead processes
    // left behind. Only the process that holds the folder (FolderLock) may call it; the game does at start.
    bool RecoverCommit();

    // The folder the app uses: set by the app from its settings, else DefaultRoot(). An empty root
    // goes back to the default.
    static DataFolder Current();
    static void SetCurrentRoot(std::filesystem::path root);

    // $XDG_DATA_HOME/dravik when that is an absolute path, else ~/.local/share/dravik.
    static std::filesystem::path DefaultRoot();

    // Called after every change that a data folder made to its files on the main thread (the browser
    // build then flushes its file storage to the browser's database). Empty: nobody is told.
    static void SetChangeObserver(std::function<void()> observer);
    static void Changed();

private:
    struct Journal {
        std::string tag;
        std::vector<std::string> names;
    };

    // The name is a path inside the folder; IsSafeName logs a refusal too.
    static bool StaysInside(std::string_view name);
    bool IsSafeName(std::string_view name) const;
    bool EnsureFolder(const std::filesystem::path& folder) const;
    bool WriteAtomically(std::string_view name, const TextRope& text);
    std::optional<std::filesystem::path> FreeAsideName(std::string_view name, std::string_view tag) const;
    // The file that a name stands for, through any symbolic links.
    std::filesystem::path TargetOf(std::string_view name) const;
    std::filesystem::path StagedPath(std::string_view name, const std::string& tag) const;
    std::optional<Journal> ReadJournal(std::string& problem) const;
    std::string RollForward(const Journal& journal);
    void RemoveStrays();

    std::filesystem::path root_;
};

}  // namespace Engine
