/*
 * Stands between the game and its data folder, and remembers which files must not be written.
 * Read, Reject and Salvaged record problems and, where the content on disk is the only copy, put
 * the name into untouchable_; Commit drops those names from what it submits. A file therefore has
 * to be read and judged before the first Commit for the guard to work. With read-only access the
 * methods that would change the folder return early.
 */
#include "model/data/save_store.h"

#include "engine/base/log.h"

namespace DravikGame {

SaveStore::SaveStore(Engine::DataFolder folder, Access access)
    : folder_(std::move(folder)), access_(access) {}

void SaveStore::Recover() {
    // A read-only store leaves the interrupted save on disk and gets its result through
    // ReadAfterCommit in Read.
    if (access_ == Access::ReadWrite) folder_.RecoverCommit();
}

std::optional<std::string> SaveStore::Read(std::string_view name) {
    Engine::FileRead read = access_ == Access::ReadOnly ? folder_.ReadAfterCommit(name) : folder_.Read(name);
    switch (read.status) {
        case Engine::FileRead::Status::Missing:
            return std::nullopt;
        case Engine::FileRead::Status::Unreadable:
            Engine::Log::Error(std::string(name) + " cannot be read (" + read.error +
                               "); it is left as it is and not saved over, and the game goes on without it");
            untouchable_.insert(std::string(name));
            Note(name, SaveProblem::Kind::Unreadable, read.error);
            return std::nullopt;
        case Engine::FileRead::Status::Read:
            break;
    }
    std::string& line = read.bytes;
    // Cuts at the first line feed and drops a carriage return before it, so a file with Windows
    // line ends gives the same text. The history text, which ends in a line feed, comes back
    // without it.
    if (const auto end = line.find('\n'); end != std::string::npos) line.resize(end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // line is a reference, so without the move the text would be copied into the result.
    return std::move(line);
}

void SaveStore::Reject(std::string_view name, std::string_view why) {
    const std::string file(name);
    if (access_ == Access::ReadOnly) {
        Engine::Log::Warning(file + " is not usable: " + std::string(why));
        Note(name, SaveProblem::Kind::Rejected, std::string(why));
        return;
    }
    // Once the file is moved, its name is free, so it is not put into untouchable_ and the next
    // save can write a new file.
    if (const auto aside = folder_.MoveAside(name, "corrupt")) {
        Engine::Log::Warning(file + " is not usable (" + std::string(why) + "); kept as " +
                             aside->filename().string());
        Note(name, SaveProblem::Kind::Rejected, std::string(why) + "; kept as " + aside->filename().string());
    } else {
        untouchable_.insert(file);
        Engine::Log::Error(file + " is not usable (" + std::string(why) +
                           ") and could not be moved aside; it will not be overwritten");
        Note(name, SaveProblem::Kind::Rejected, std::string(why) + "; left as it is");
    }
}

void SaveStore::Salvaged(std::string_view name, std::string_view what) {
    const std::string file(name);
    if (access_ == Access::ReadOnly) {
        Note(name, SaveProblem::Kind::Salvaged, std::string(what));
        return;
    }
    // A copy rather than a move: the file stays in place with its content until the next save
    // replaces it.
    if (const auto copy = folder_.CopyAside(name, "original")) {
        Engine::Log::Warning(file + ": " + std::string(what) + "; the original is kept as " +
                             copy->filename().string());
        Note(name, SaveProblem::Kind::Salvaged,
             std::string(what) + "; the original is kept as " + copy->filename().string());
    } else {
        // Without a copy, writing the file would lose what was skipped.
        untouchable_.insert(file);
        Engine::Log::Error(file + ": " + std::string(what) +
                           "; no copy could be kept, so the file will not be overwritten");
        Note(name, SaveProblem::Kind::Salvaged, std::string(what) + "; left as it is");
    }
}

std::shared_ptr<const Engine::CommitWriter::Ticket> SaveStore::Commit(std::vector<Engine::FileChange> files) {
    if (access_ == Access::ReadOnly) return nullptr;
    // Filters file by file, so one protected file does not keep the others of the same save from
    // being written.
    std::erase_if(files, [this](const Engine::FileChange& file) {
        if (!untouchable_.contains(file.name)) return false;
        Engine::Log::Warning("Not saving " + file.name + ": the file that could not be used is kept as it is");
        return true;
    });
    // Also reached when each file of the save was filtered out, so a null ticket does not mean
    // that the caller passed no files.
    if (files.empty()) return nullptr;
    return Engine::CommitWriter::Submit(folder_, std::move(files));
}

// Lists a name once per noted problem, so a file that was read twice without success appears
// twice. Rejected and salvaged files are not included.
std::vector<std::string> SaveStore::UnreadableFiles() const {
    std::vector<std::string> files;
    for (const SaveProblem& problem : problems_)
        if (problem.kind == SaveProblem::Kind::Unreadable) files.push_back(problem.file);
    return files;
}

void SaveStore::Note(std::string_view name, SaveProblem::Kind kind, std::string reason) {
    problems_.push_back({std::string(name), kind, std::move(reason)});
}

}  // namespace DravikGame
