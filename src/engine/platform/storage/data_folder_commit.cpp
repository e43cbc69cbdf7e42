// The group commit of DataFolder: several files replaced as one unit, with a journal that the next
// start completes after a crash.

#include <set>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/platform/storage/file_ops.h"

namespace Engine {
namespace {

constexpr std::string_view kJournalHeader = "dravik commit";
constexpr std::string_view kJournalEnd = "end";
// Both marks are followed by a tag from UniqueTag. MakerOf relies on that form to tell which
// process made a file.
constexpr std::string_view kStagedMark = ".commit-";
constexpr std::string_view kTempMark = ".tmp-";

// The process that made a temporary or staged file: the number its tag starts with.
std::optional<pid_t> MakerOf(const std::string& fileName) {
    // "save.dat.commit-812-0-55" gives 812. The last occurrence of a mark counts, as the name
    // before it may contain the same text. A tag without a dash, or with nothing before it, has no
    // maker.
    for (std::string_view mark : {kStagedMark, kTempMark}) {
        const auto at = fileName.rfind(mark);
        if (at == std::string::npos) continue;
        const std::string tag = fileName.substr(at + mark.size());
        const auto dash = tag.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        pid_t pid = 0;
        for (char c : tag.substr(0, dash)) {
            if (c < '0' || c > '9') return std::nullopt;
            pid = pid * 10 + (c - '0');
        }
        return pid;
    }
    return std::nullopt;
}

}  // namespace

// Depends only on the name, its link target and the tag, so a journal of names and one tag is
// enough to find the staged files again. With tag 812-0-55, save.dat is staged as
// "save.dat.commit-812-0-55".
std::filesystem::path DataFolder::StagedPath(std::string_view name, const std::string& tag) const {
    std::filesystem::path staged = TargetOf(name);
    staged += std::string(kStagedMark) + tag;
    return staged;
}

DataFolder::CommitResult DataFolder::Commit(const std::vector<FileChange>& files) {
    if (files.empty()) return {};
    // All names are checked before the first write, so a refusal leaves the disk untouched. The
    // journal's own name is refused because RollForward would rename a file over the journal it is
    // working from.
    for (const FileChange& file : files)
        if (!StaysInside(file.name) || file.name == JOURNAL_FILE) return {false, "refused the name " + file.name};

    // A commit that could not finish is completed first: its files are older than ours.
    std::string problem;
    // Completing the earlier commit later would put its older content over ours, and replacing its
    // journal would lose track of its staged files. So no new commit starts until it is done.
    if (const auto earlier = ReadJournal(problem)) {
        if (std::string error = RollForward(*earlier); !error.empty()) return {false, error};
    } else if (!problem.empty()) {
        return {false, "the journal of an earlier save is unusable: " + problem};
    }
    // The error is not looked at here: if the folder is still missing, WriteNewFile fails below
    // with a text to report.
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);

    Journal journal{FileOps::UniqueTag(), {}};
    std::vector<std::filesystem::path> staged;
    // For failures before the journal counts: the old files are still untouched, so removing the
    // staged ones undoes the commit.
    const auto fail = [&](const std::string& what, const std::string& error) {
        for (const auto& path : staged)
            ::unlink(path.c_str());
        return CommitResult{false, what + ": " + error};
    };
    for (const FileChange& file : files) {
        const std::filesystem::path path = StagedPath(file.name, journal.tag);
        std::filesystem::create_directories(path.parent_path(), ec);
        // A name given twice has the same staged path, which WriteNewFile will not open again, so
        // the commit fails here.
        if (std::string error = FileOps::WriteNewFile(path, file.text); !error.empty())
            return fail("could not write " + PathOf(file.name).string(), error);
        staged.push_back(path);
        journal.names.push_back(file.name);
    }

    std::ostringstream text;
    text << kJournalHeader << '\n' << journal.tag << '\n';
    for (const std::string& name : journal.names)
        text << name << '\n';
    // The closing line lets ReadJournal refuse a journal that was cut short.
    text << kJournalEnd << '\n';
    const std::filesystem::path journalPath = PathOf(JOURNAL_FILE);
    std::filesystem::path journalTemp = journalPath;
    journalTemp += std::string(kTempMark) + journal.tag;
    if (std::string error = FileOps::WriteNewFile(journalTemp, TextRope(text.str())); !error.empty())
        return fail("could not write the journal", error);
    // This rename is the turning point: before it a restart finds no journal and keeps the old
    // files, after it the commit is carried through. The folder is flushed before any old file is
    // replaced, so that the journal is on the disk first.
    std::string error = FileOps::Rename(journalTemp, journalPath);
    if (error.empty()) error = FileOps::SyncFolder(root_);
    // The journal may be in place already if only the flush failed. It goes before the staged
    // files, since a journal that outlived some of them would be completed only in part.
    if (!error.empty()) {
        ::unlink(journalTemp.c_str());
        ::unlink(journalPath.c_str());
        return fail("could not write the journal", error);
    }
    // From here on the new files are the save: what this commit cannot finish, the next one does.
    if (error = RollForward(journal); !error.empty()) return {false, error};
    return {};
}

// Returns an error text, empty on success. It can be repeated after stopping part way, because
// files already renamed are passed over and the journal goes last.
std::string DataFolder::RollForward(const Journal& journal) {
    std::set<std::filesystem::path> folders;
    for (const std::string& name : journal.names) {
        const std::filesystem::path target = TargetOf(name);
        const std::filesystem::path staged = StagedPath(name, journal.tag);
        folders.insert(target.parent_path());
        if (::access(staged.c_str(), F_OK) != 0) continue;  // renamed already
        if (std::string error = FileOps::Rename(staged, target); !error.empty())
            return "could not replace " + target.string() + ": " + error;
    }
    // The renames must reach the disk before the journal goes; otherwise a crash could leave old
    // and new files mixed, with nothing to complete them from.
    for (const auto& folder : folders)
        if (std::string error = FileOps::SyncFolder(folder); !error.empty())
            return "could not flush " + folder.string() + ": " + error;
    if (std::string error = FileOps::Remove(PathOf(JOURNAL_FILE)); !error.empty())
        return "could not remove the journal: " + error;
    // The result can be dropped: a journal that came back after a crash would find no staged files
    // and just be removed again.
    FileOps::SyncFolder(root_);
    return {};
}

// No journal with an empty problem means that there is no file; with a problem set, there is one
// that cannot be used. Callers have to tell the two apart.
std::optional<DataFolder::Journal> DataFolder::ReadJournal(std::string& problem) const {
    const FileRead read = FileOps::ReadFile(PathOf(JOURNAL_FILE));
    if (read.status == FileRead::Status::Missing) return std::nullopt;
    if (read.status == FileRead::Status::Unreadable) {
        problem = read.error;
        return std::nullopt;
    }
    std::istringstream lines(read.bytes);
    std::string line;
    Journal journal;
    if (!std::getline(lines, line) || line != kJournalHeader || !std::getline(lines, journal.tag)) {
        problem = "not a journal";
        return std::nullopt;
    }
    bool ended = false;
    while (std::getline(lines, line)) {
        if (line == kJournalEnd) {
            ended = true;
            break;
        }
        if (!StaysInside(line) || line == JOURNAL_FILE) {
            problem = "it names " + line;
            return std::nullopt;
        }
        journal.names.push_back(line);
    }
    // A slash in the tag would make the staged paths lead into another folder.
    if (!ended || journal.tag.empty() || journal.tag.find('/') != std::string::npos) {
        problem = "not a whole journal";
        return std::nullopt;
    }
    return journal;
}

bool DataFolder::RecoverCommit() {
    std::string problem;
    const auto journal = ReadJournal(problem);
    bool ok = true;
    if (journal) {
        if (const std::string error = RollForward(*journal); error.empty()) {
            Log::Warning("Completed the save that was interrupted in " + root_.string());
            Changed();
        } else {
            Log::Error("Could not complete the interrupted save in " + root_.string() + ": " + error);
            ok = false;
        }
    } else if (!problem.empty()) {
        // An unusable journal does not fail the recovery. It is moved away because Commit refuses
        // to start while it is there.
        Log::Warning("Ignored the commit journal in " + root_.string() + ": " + problem);
        MoveAside(JOURNAL_FILE, "corrupt");
    }
    // After a failed completion the staged files are still needed, and RemoveStrays would delete
    // them.
    if (ok) RemoveStrays();
    return ok;
}

void DataFolder::RemoveStrays() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
        const std::string name = entry.path().filename().string();
        const auto maker = MakerOf(name);
        // Files of this process may belong to a write still going on, and a name without a maker
        // is not a leftover.
        if (!maker || *maker == ::getpid() || !entry.is_regular_file(ec)) continue;
        if (::unlink(entry.path().c_str()) == 0) Changed();
    }
}

FileRead DataFolder::ReadAfterCommit(std::string_view name) const {
    std::string problem;
    if (const auto journal = ReadJournal(problem)) {
        for (const std::string& journaled : journal->names) {
            if (journaled != name) continue;
            FileRead staged = FileOps::ReadFile(StagedPath(name, journal->tag));
            // A missing staged file was renamed already, so the file itself holds the new content.
            // An unreadable one is reported as such, not hidden behind the old content.
            if (staged.status != FileRead::Status::Missing) return staged;
        }
    }
    return Read(name);
}

}  // namespace Engine
