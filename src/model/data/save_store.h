#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/storage/commit_writer.h"
#include "engine/platform/storage/data_folder.h"

namespace DravikGame {

// Something loading found wrong with a save file, for the player and for tools that look.
struct SaveProblem {
    enum class Kind {
        Unreadable,  // it exists but cannot be read: left as it is and not written in this run
        Rejected,    // read, but it does not hold its record: set aside (or kept as it is) and not used
        Salvaged,    // read, with entries that were skipped; the original is kept as a copy
    };
    std::string file;
    Kind kind;
    std::string reason;
};

// The player's save files in the data folder, one line of JSON each. Besides reading and writing it
// guards the player's data: a file that cannot be used is moved aside before anything can overwrite
// it, a file that cannot be read is never written, the files of one save commit together, and a
// read-only store (for tools that only look) never changes the folder.
class SaveStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    static constexpr std::string_view MAIN_FILE = "save.dat";
    static constexpr std::string_view STATS_FILE = "stats.dat";
    static constexpr std::string_view HISTORY_FILE = "history.dat";
    static constexpr std::string_view CURR_GAME_FILE = "currGame.dat";

    explicit SaveStore(Engine::DataFolder folder, Access access = Access::ReadWrite);

    // Completes a save that a crash interrupted; a read-only store reads as if it had been completed.
    void Recover();

    // The first line of the file; none when it does not exist, or when it exists and cannot be read
    // (then the file is never written in this run, and the problem is noted).
    std::optional<std::string> Read(std::string_view name);

    // For a file whose text was rejected: renames it to "<name>.corrupt-<time>". When that fails, the
    // file is left alone and this store never writes it, so the only copy survives for the player.
    void Reject(std::string_view name, std::string_view why);
    // For a file whose text was used without the entries it could not use: a copy of it is kept as
    // "<name>.original-<time>", since the next save writes the file without them.
    void Salvaged(std::string_view name, std::string_view what);

    // Commits the files of one save together. Files this store must not write are left out (with a
    // warning); none at all when it is read-only. Null when there was nothing to commit.
    std::shared_ptr<const Engine::CommitWriter::Ticket> Commit(std::vector<Engine::FileChange> files);

    const std::vector<SaveProblem>& Problems() const { return problems_; }
    // The files that exist but could not be read in this run.
    std::vector<std::string> UnreadableFiles() const;

    const Engine::DataFolder& Folder() const { return folder_; }

private:
    void Note(std::string_view name, SaveProblem::Kind kind, std::string reason);

    Engine::DataFolder folder_;
    Access access_;
    std::set<std::string, std::less<>> untouchable_;  // files that must keep their content in this run
    std::vector<SaveProblem> problems_;
};

}  // namespace DravikGame
