// The group commit, the folder lock and the writer thread of the storage layer.

#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/storage/commit_writer.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/platform/storage/folder_lock.h"
#include "engine/platform/storage/storage_faults.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

using DravikTest::ReadFile;
using DravikTest::TempDir;
using Engine::DataFolder;
using Engine::FileChange;
using Engine::TextRope;
using Step = Engine::StorageFaults::Step;

namespace {

const std::vector<std::string> kNames = {"save.dat", "stats.dat", "history.dat"};

std::vector<FileChange> Files(const std::string& version) {
    std::vector<FileChange> files;
    for (const std::string& name : kNames) {
        TextRope text(version + " " + name);
        text.Append(std::string("\n"));
        files.push_back({name, std::move(text)});
    }
    return files;
}

// Every file of the folder with its content.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

std::map<std::string, std::string> Expected(const std::string& version) {
    std::map<std::string, std::string> files;
    for (const std::string& name : kNames)
        files[name] = version + " " + name + "\n";
    return files;
}

// Counts the steps of the storage layer and acts on the one numbered `at`.
struct StepCounter {
    int at;
    std::function<bool()> act;
    int seen = 0;

    bool operator()(Step, const std::filesystem::path&) { return seen++ == at && act(); }
};

// Runs `body` in a child process and returns its exit code.
int InChild(const std::function<void()>& body) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Storage : public ::testing::Test {
protected:
    ~Storage() override { Engine::StorageFaults::SetHook({}); }

    TempDir dir;
    DravikTest::LogCapture log;
};

}  // namespace

// A process that dies at any step of a save leaves, once the next start has recovered the folder, the
// whole old save or the whole new one, and nothing else.
TEST_F(Storage, ACrashAtAnyStepOfACommitLeavesTheOldOrTheNewSave) {
    DataFolder folder(dir.Path());
    ASSERT_TRUE(folder.Commit(Files("old")).ok);
    int newSaves = 0, step = 0;
    for (;; ++step) {
        SCOPED_TRACE("crash at step " + std::to_string(step));
        constexpr int kFinished = 3;
        const int code = InChild([&] {
            Engine::StorageFaults::SetHook(StepCounter{step, []() -> bool { _exit(0); }});
            const bool ok = DataFolder(dir.Path()).Commit(Files("new")).ok;
            _exit(ok ? kFinished : 1);
        });
        ASSERT_NE(code, 1);
        if (code == kFinished) break;

        EXPECT_TRUE(DataFolder(dir.Path()).RecoverCommit());
        const auto contents = Contents(dir.Path());
        EXPECT_TRUE(contents == Expected("old") || contents == Expected("new"));
        if (contents == Expected("new")) {
            ++newSaves;
            ASSERT_TRUE(folder.Commit(Files("old")).ok);
        }
    }
    EXPECT_GT(step, 10) << "the process was ended at every step of the commit once";
    EXPECT_GT(newSaves, 0) << "a crash once the journal is written completes the new save";
    EXPECT_TRUE(log.Contains("Completed the save that was interrupted"));
}

// A step that fails (a full disk, an I/O error) ends the commit with an error. Before the journal is
// in place the old save stays; after that, the new one is completed by the next commit or start.
TEST_F(Storage, AFailedStepReportsTheFailureAndKeepsOneWholeSave) {
    DataFolder folder(dir.Path());
    int step = 0;
    for (;; ++step) {
        SCOPED_TRACE("failure at step " + std::to_string(step));
        ASSERT_TRUE(folder.Commit(Files("old")).ok);
        Engine::StorageFaults::SetHook(StepCounter{step, [] { return true; }});
        const DataFolder::CommitResult result = folder.Commit(Files("new"));
        Engine::StorageFaults::SetHook({});
        if (result.ok) {
            EXPECT_EQ(Contents(dir.Path()), Expected("new"));
            break;
        }
        EXPECT_NE(result.error, "");
        if (!std::filesystem::exists(dir / "commit.journal")) {
            EXPECT_EQ(Contents(dir.Path()), Expected("old")) << "nothing is left beside the old save";
            continue;
        }
        EXPECT_TRUE(folder.RecoverCommit());
        EXPECT_EQ(Contents(dir.Path()), Expected("new"));
    }
    EXPECT_GT(step, 10) << "every step of the commit was made to fail once";
}

TEST_F(Storage, AJournalThatIsNotOursIsSetAsideAndNothingIsRenamed) {
    DataFolder folder(dir.Path());
    ASSERT_TRUE(folder.Commit(Files("old")).ok);
    for (const char* journal : {"dravik commit\ntag\n../../outside\nend\n", "garbage", "dravik commit\ntag\nsave.dat\n"}) {
        DravikTest::WriteFile(dir / "commit.journal", journal);
        EXPECT_TRUE(folder.RecoverCommit());
        EXPECT_FALSE(std::filesystem::exists(dir / "commit.journal"));
        EXPECT_EQ(ReadFile(dir / "save.dat"), "old save.dat\n");
    }
    EXPECT_TRUE(log.Contains("Ignored the commit journal"));
}

// A save kept as a symbolic link (into a synced folder, say) stays a link, and its target gets the
// new content.
TEST_F(Storage, SavesThatAreLinksStayLinks) {
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "synced");
    DravikTest::WriteFile(dir / "synced/save.dat", "old\n");
    std::filesystem::create_symlink("../synced/save.dat", dir / "data/save.dat");
    std::filesystem::create_symlink(dir / "synced/stats.dat", dir / "data/stats.dat");  // dangling
    DataFolder folder(dir / "data");

    ASSERT_TRUE(folder.WriteLine("save.dat", "one line"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "data/save.dat"));
    EXPECT_EQ(ReadFile(dir / "synced/save.dat"), "one line\n");

    ASSERT_TRUE(folder.Commit({{"save.dat", TextRope("committed\n")}, {"stats.dat", TextRope("stats\n")}}).ok);
    for (const char* name : {"save.dat", "stats.dat"})
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "data" / name)) << name;
    EXPECT_EQ(ReadFile(dir / "synced/save.dat"), "committed\n");
    EXPECT_EQ(ReadFile(dir / "synced/stats.dat"), "stats\n");
    EXPECT_EQ(folder.ReadFirstLine("stats.dat"), "stats");

    const auto aside = folder.MoveAside("save.dat", "corrupt");
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(ReadFile(*aside), "committed\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "data/save.dat")) << "the link is kept, its content copied";
}

// A temporary file is created afresh under a name of its own: a file or link already there under the
// name an older writer would use is never written through.
TEST_F(Storage, TemporaryFilesAreNeverOpenedThroughWhatIsThere) {
    DravikTest::WriteFile(dir / "outside.txt", "keep");
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_symlink(dir / "outside.txt", dir / "data/save.dat.tmp");
    DataFolder folder(dir / "data");
    ASSERT_TRUE(folder.WriteLine("save.dat", "new"));
    EXPECT_EQ(ReadFile(dir / "outside.txt"), "keep");
    EXPECT_EQ(ReadFile(dir / "data/save.dat"), "new\n");
}

// Two writers of one file at the same time (the lock keeps two games apart; caches and tools may
// still meet) each replace it whole: the file always holds one writer's complete text.
TEST_F(Storage, ConcurrentWritersOfOneFileNeverTearIt) {
    const std::string a(200000, 'a'), b(300000, 'b');
    DataFolder folder(dir.Path());
    ASSERT_TRUE(folder.WriteLine("history.dat", a));
    std::vector<pid_t> writers;
    std::fflush(stdout);
    for (const std::string* text : {&a, &b}) {
        const pid_t child = fork();
        if (child == 0) {
            DataFolder mine(dir.Path());
            for (int i = 0; i < 60; ++i)
                if (!mine.WriteLine("history.dat", *text)) _exit(1);
            _exit(0);
        }
        writers.push_back(child);
    }
    int finished = 0, torn = 0;
    while (finished < 2) {
        const std::string text = ReadFile(dir / "history.dat");
        if (text != a + "\n" && text != b + "\n") ++torn;
        int status = 0;
        for (const pid_t writer : writers) {
            if (waitpid(writer, &status, WNOHANG) != writer) continue;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
            ++finished;
        }
    }
    EXPECT_EQ(torn, 0) << "reads that found neither text whole";
    EXPECT_EQ(Contents(dir.Path()).size(), 1u) << "no temporary file is left";
}

TEST_F(Storage, OneProcessHoldsAFolder) {
    auto lock = std::make_unique<Engine::FolderLock>(dir / "data");
    ASSERT_EQ(lock->GetState(), Engine::FolderLock::State::Held);
    const int code = InChild([&] {
        Engine::FolderLock other(dir / "data");
        const bool told = other.Detail() == "process " + std::to_string(getppid());
        _exit(other.GetState() == Engine::FolderLock::State::InUse && told ? 0 : 1);
    });
    EXPECT_EQ(code, 0) << "a second process finds the folder in use, and by whom";
    EXPECT_EQ(Engine::FolderLock(dir / "data").GetState(), Engine::FolderLock::State::InUse)
        << "also a second lock of the same process";
    lock.reset();
    EXPECT_EQ(Engine::FolderLock(dir / "data").GetState(), Engine::FolderLock::State::Held);
}

TEST_F(Storage, ALockCannotBeTakenInAFolderNobodyMayWrite) {
    std::filesystem::create_directories(dir / "data");
    DravikTest::RunWithFilePermissions(dir.Path(), [&] {
        DravikTest::SetWritable(dir / "data", false);
        const Engine::FolderLock lock(dir / "data");
        EXPECT_EQ(lock.GetState(), Engine::FolderLock::State::Unavailable);
        EXPECT_NE(lock.Detail(), "");
    });
}

class Writer : public Storage {
protected:
    Writer() { Engine::CommitWriter::SetBackground(true); }
    ~Writer() override { Engine::CommitWriter::SetBackground(false); }
};

// In the background the commits are made on the writer thread, in order; those that waited for the
// same folder are merged into one and all report its outcome.
TEST_F(Writer, CommitsInTheBackgroundInOrder) {
    DataFolder folder(dir.Path());
    std::vector<std::shared_ptr<const Engine::CommitWriter::Ticket>> tickets;
    for (int i = 0; i < 50; ++i)
        tickets.push_back(Engine::CommitWriter::Submit(
            folder, {{i % 2 ? "odd.dat" : "even.dat", TextRope(std::to_string(i) + "\n")},
                     {"last.dat", TextRope(std::to_string(i) + "\n")}}));
    tickets.back()->Wait();
    Engine::CommitWriter::WaitUntilIdle();
    for (const auto& ticket : tickets)
        EXPECT_EQ(ticket->GetState(), Engine::CommitWriter::Ticket::State::Written);
    EXPECT_EQ(ReadFile(dir / "even.dat"), "48\n");
    EXPECT_EQ(ReadFile(dir / "odd.dat"), "49\n");
    EXPECT_EQ(ReadFile(dir / "last.dat"), "49\n");
}

TEST_F(Writer, AFailedCommitSaysWhy) {
    DataFolder folder(dir.Path());
    Engine::StorageFaults::SetHook([](Step step, const std::filesystem::path&) { return step == Step::SyncFile; });
    const auto ticket = Engine::CommitWriter::Submit(folder, Files("new"));
    ticket->Wait();
    EXPECT_EQ(ticket->GetState(), Engine::CommitWriter::Ticket::State::Failed);
    EXPECT_NE(ticket->Error().find("Input/output error"), std::string::npos) << ticket->Error();
    EXPECT_TRUE(Contents(dir.Path()).empty());
}
