/*
 * Checks the file store by running it against fresh temporary folders and comparing what lands on
 * disk with what its calls report. Most cases go through a DataFolder: they write, append, read or
 * move a file aside, then look at the folder directly, so a wrong return value and a wrong file
 * are caught separately. Failures are provoked with a full disk, removed permissions, special
 * files and an injected read error, and the captured log must mention them. The change observer,
 * the fault hook, the current root, the assets folder and the environment outlive a single folder
 * object, so the cases that set them put them back.
 */
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

#include "engine/platform/storage/assets.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/platform/storage/storage_faults.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

using DravikTest::ReadFile;
using DravikTest::TempDir;
using Engine::DataFolder;

namespace {

// Directory iteration has no defined order, so the names are sorted to let a test compare the
// whole list. Comparing the whole list also exposes a leftover temporary file, which a check for
// one expected name would miss.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(DataFolder, WritesAndReadsLinesAndBytes) {
    TempDir dir;
    DataFolder folder(dir.Path());
    EXPECT_FALSE(folder.Exists("save.dat"));
    // A missing file gives nullopt, while the existing but empty file further down gives an empty
    // string. Callers can tell the two apart only through the optional.
    EXPECT_EQ(folder.ReadFirstLine("save.dat"), std::nullopt);

    ASSERT_TRUE(folder.WriteLine("save.dat", R"({"a":"Вы"})"));
    EXPECT_TRUE(folder.Exists("save.dat"));
    // WriteLine adds the newline itself, and ReadFirstLine takes it off again, so a caller passes
    // and receives the bare text.
    EXPECT_EQ(ReadFile(dir / "save.dat"), "{\"a\":\"Вы\"}\n");
    EXPECT_EQ(folder.ReadFirstLine("save.dat"), R"({"a":"Вы"})");

    // The first line ends in a carriage return and a newline, and both must be gone from the
    // result.
    DravikTest::WriteFile(dir / "two.txt", "first\r\nsecond\n");
    EXPECT_EQ(folder.ReadFirstLine("two.txt"), "first");
    DravikTest::WriteFile(dir / "empty.txt", "");
    EXPECT_EQ(folder.ReadFirstLine("empty.txt"), "");

    // Zero, 255 and a newline would be lost or altered by text handling or by treating the data as
    // a C string. The subfolder in the name does not exist yet either.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, '\n', 7};
    ASSERT_TRUE(folder.WriteBytes("PromoImages/3.png", bytes));
    EXPECT_EQ(folder.ReadBytes("PromoImages/3.png"), bytes);
}

TEST(DataFolder, ReplacesFilesWholeAndLeavesNothingBeside) {
    TempDir dir;
    DataFolder folder(dir.Path());
    // The long content comes first on purpose: if the second write went over the old bytes without
    // cutting the file, thousands of x characters would remain after "short".
    ASSERT_TRUE(folder.WriteLine("stats.dat", std::string(5000, 'x')));
    ASSERT_TRUE(folder.WriteLine("stats.dat", "short"));
    EXPECT_EQ(ReadFile(dir / "stats.dat"), "short\n");
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"stats.dat"});
}

TEST(DataFolder, CreatesMissingFolders) {
    TempDir dir;
    // None of the three nested folders exists yet, so the first write has to create them as well
    // as PromoImages below them.
    DataFolder folder(dir / "a/b/dravik");
    ASSERT_TRUE(folder.WriteLine("PromoImages/1.png", "x"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "a/b/dravik/PromoImages/1.png"));
    EXPECT_TRUE(folder.CreateDirectory("cache"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/dravik/cache"));
}

TEST(DataFolder, AppendsLines) {
    TempDir dir;
    DataFolder folder(dir.Path());
    ASSERT_TRUE(folder.AppendLine("log.jsonl", "one"));
    ASSERT_TRUE(folder.AppendLine("log.jsonl", "two"));
    EXPECT_EQ(ReadFile(dir / "log.jsonl"), "one\ntwo\n");
}

TEST(DataFolder, AFullDiskKeepsThePreviousFile) {
    TempDir dir;
    DataFolder folder(dir.Path());
    ASSERT_TRUE(folder.WriteLine("save.dat", "old content"));
    DravikTest::LogCapture log;
    // The new line needs 1001 bytes with its newline, against the 64 given to the helper, so the
    // write breaks off partway. The old content survives only if the new bytes do not touch
    // save.dat before they are complete, and the half-written data must be removed too.
    DravikTest::RunWithFullDisk(64,
                                [&] { EXPECT_FALSE(folder.WriteLine("save.dat", std::string(1000, 'n'))); });
    EXPECT_EQ(ReadFile(dir / "save.dat"), "old content\n");
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"save.dat"});
    EXPECT_TRUE(log.Contains("Could not write"));
}

TEST(DataFolder, AReadOnlyFolderKeepsItsFiles) {
    TempDir dir;
    DataFolder folder(dir.Path());
    ASSERT_TRUE(folder.WriteLine("save.dat", "old content"));
    DravikTest::RunWithFilePermissions(dir.Path(), [&] {
        DravikTest::SetWritable(dir.Path(), false);
        // The capture lives inside the block, so it counts the messages of these calls alone. The
        // write, the append and the move each log one failure, which makes three; the read
        // succeeds and adds none.
        DravikTest::LogCapture log;
        EXPECT_FALSE(folder.WriteLine("save.dat", "new"));
        EXPECT_FALSE(folder.AppendLine("analytics.jsonl", "{}"));
        EXPECT_EQ(folder.MoveAside("save.dat", "corrupt"), std::nullopt);
        EXPECT_EQ(folder.ReadFirstLine("save.dat"), "old content");
        EXPECT_EQ(log.Count("Could not"), 3);
    });
    EXPECT_EQ(ReadFile(dir / "save.dat"), "old content\n");
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"save.dat"});
}

// Two files with the same name and label are moved aside in quick succession. The second must get
// a name of its own, or it would overwrite the copy kept from the first.
TEST(DataFolder, MoveAsideKeepsEveryCopy) {
    TempDir dir;
    DataFolder folder(dir.Path());
    DravikTest::WriteFile(dir / "stats.dat", "first");
    const auto first = folder.MoveAside("stats.dat", "corrupt");
    DravikTest::WriteFile(dir / "stats.dat", "second");
    const auto second = folder.MoveAside("stats.dat", "corrupt");
    // Both results are dereferenced below, so the test has to stop here if either move failed.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(first->filename().string().starts_with("stats.dat.corrupt-"));
    EXPECT_EQ(ReadFile(*first), "first");
    EXPECT_EQ(ReadFile(*second), "second");
    EXPECT_FALSE(folder.Exists("stats.dat"));
    // The file has already been moved away, and a missing source gives nullopt instead of a path.
    EXPECT_EQ(folder.MoveAside("stats.dat", "corrupt"), std::nullopt);
}

// Only a file that was read whole counts as read. One that exists but cannot be read is reported as
// such (not as missing, and never waited for), so that nobody mistakes it for a file to replace.
TEST(DataFolder, TellsAFileThatCannotBeReadFromAMissingOne) {
    TempDir dir;
    DataFolder folder(dir.Path());
    DravikTest::WriteFile(dir / "save.dat", "content\nsecond");
    // Opening a FIFO for reading normally blocks until a writer appears. None does here, so a
    // plain open would hang the test.
    ASSERT_EQ(mkfifo((dir / "pipe.dat").c_str(), 0644), 0);
    std::filesystem::create_directories(dir / "folder.dat");
    // The link points at its own name, so resolving it never reaches a file. The entry is there
    // all the same, so the result must be Unreadable, not Missing.
    std::filesystem::create_symlink("loop.dat", dir / "loop.dat");
    using Status = Engine::FileRead::Status;
    const struct {
        const char* name;
        Status status;
    } cases[] = {
        {"save.dat", Status::Read},          {"missing.dat", Status::Missing},
        {"pipe.dat", Status::Unreadable},    {"folder.dat", Status::Unreadable},
        {"loop.dat", Status::Unreadable},    {"../outside.dat", Status::Unreadable},
    };
    DravikTest::LogCapture log;
    for (const auto& c : cases) {
        const Engine::FileRead read = folder.Read(c.name);
        EXPECT_EQ(read.status, c.status) << c.name;
        // The error text is filled exactly when the status is Unreadable. A missing file is an
        // ordinary outcome and carries no error.
        EXPECT_EQ(read.error.empty(), c.status != Status::Unreadable) << c.name << ": " << read.error;
    }
    // Read returns the whole file, including what follows the first newline, unlike ReadFirstLine.
    EXPECT_EQ(folder.Read("save.dat").bytes, "content\nsecond");
    EXPECT_EQ(folder.ReadFirstLine("pipe.dat"), std::nullopt) << "a FIFO is not waited for";
    EXPECT_TRUE(log.Contains("not a regular file"));

    // Returning true makes the step fail, so the hook breaks the reading of a regular file that
    // was read without trouble just before.
    Engine::StorageFaults::SetHook(
        [](Engine::StorageFaults::Step step, const std::filesystem::path&) {
            return step == Engine::StorageFaults::Step::ReadFile;
        });
    const Engine::FileRead failed = folder.Read("save.dat");
    // The hook is not tied to this folder object. It is cleared before the checks so that the
    // reads below meet only real errors.
    Engine::StorageFaults::SetHook({});
    EXPECT_EQ(failed.status, Status::Unreadable);
    EXPECT_EQ(failed.error, "Input/output error");

    DravikTest::RunWithFilePermissions(dir.Path(), [&] {
        chmod((dir / "save.dat").c_str(), 0);
        EXPECT_EQ(folder.Read("save.dat").status, Status::Unreadable);
        EXPECT_EQ(folder.Read("save.dat").error, "Permission denied");
    });
}

TEST(DataFolder, RefusesNamesOutsideTheFolder) {
    TempDir dir;
    DataFolder folder(dir / "data");
    // The file sits exactly where "../outside.txt" leads from the data folder. Exists must say
    // false although the file is there, which shows that the name is refused and not merely not
    // found.
    DravikTest::WriteFile(dir / "outside.txt", "keep");
    DravikTest::LogCapture log;
    // The third name starts inside the folder and climbs out later, so looking only at the
    // beginning of a name is not enough. Joining an absolute path would replace the folder
    // altogether, and an empty name would stand for the folder itself.
    for (const char* name : {"../outside.txt", "/tmp/x", "a/../../outside.txt", ""}) {
        EXPECT_FALSE(folder.Exists(name)) << name;
        EXPECT_FALSE(folder.WriteLine(name, "x")) << name;
        EXPECT_EQ(folder.ReadFirstLine(name), std::nullopt) << name;
    }
    EXPECT_EQ(ReadFile(dir / "outside.txt"), "keep");
    EXPECT_TRUE(log.Contains("outside the data folder"));
}

// The browser build writes the folder to the browser's database after each change it is told of.
TEST(DataFolder, TellsTheObserverOfEveryChangeAndOfNothingElse) {
    TempDir dir;
    DataFolder folder(dir.Path());
    int changes = 0;
    // The observer is shared by all folders and refers to a local counter, so it must be removed
    // before this test returns.
    DataFolder::SetChangeObserver([&] { ++changes; });
    const std::uint8_t bytes[] = {1, 2};
    struct Step {
        const char* what;
        std::function<bool()> run;
        int changes;
    };
    DravikTest::LogCapture log;
    // The order matters: the move needs the save.dat of the first step, the read needs the
    // appended file, and the last step relies on save.dat being gone. The two steps that should
    // fail negate their result, so true means the expected outcome in each row.
    const Step steps[] = {
        {"write a line", [&] { return folder.WriteLine("save.dat", "x"); }, 1},
        {"write bytes", [&] { return folder.WriteBytes("PromoImages/1.png", bytes); }, 1},
        {"append a line", [&] { return folder.AppendLine("analytics.jsonl", "{}"); }, 1},
        {"move aside", [&] { return folder.MoveAside("save.dat", "corrupt").has_value(); }, 1},
        {"read", [&] { return folder.ReadFirstLine("analytics.jsonl").has_value(); }, 0},
        {"refused name", [&] { return !folder.WriteLine("../outside.dat", "x"); }, 0},
        {"move aside a missing file", [&] { return !folder.MoveAside("save.dat", "corrupt"); }, 0},
    };
    for (const Step& step : steps) {
        changes = 0;
        EXPECT_TRUE(step.run()) << step.what;
        EXPECT_EQ(changes, step.changes) << step.what;
    }
    DataFolder::SetChangeObserver({});
}

TEST(DataFolder, DefaultRootFollowsXdgAndHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string home;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME wins. A relative or empty value counts as unset, and the path is
    // then built from HOME.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/dravik"},
        {"relative/path", "/home/me", "/home/me/.local/share/dravik"},
        {"", "/home/me", "/home/me/.local/share/dravik"},
        {std::nullopt, "/home/you", "/home/you/.local/share/dravik"},
    };
    const auto restore = [](const char* name, const char* value) {
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer from getenv.
    const std::optional<std::string> xdgBefore = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::string homeBefore = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home.c_str(), 1);
        EXPECT_EQ(DataFolder::DefaultRoot(), c.expected) << c.xdg.value_or("(unset)");
    }
    restore("XDG_DATA_HOME", xdgBefore ? xdgBefore->c_str() : nullptr);
    restore("HOME", homeBefore.c_str());

    DataFolder::SetCurrentRoot("/somewhere/else");
    EXPECT_EQ(DataFolder::Current().Root(), "/somewhere/else");
    // An empty root drops the override, so Current goes back to the default computed from the
    // restored environment.
    DataFolder::SetCurrentRoot({});
    EXPECT_EQ(DataFolder::Current().Root(), DataFolder::DefaultRoot());
}

TEST(Assets, FindsThePhraseTablesAndTakesAnOverride) {
    EXPECT_TRUE(std::filesystem::is_regular_file(Engine::Assets::Path("lang/en.json")));
    Engine::Assets::SetDir("/opt/dravik/assets");
    EXPECT_EQ(Engine::Assets::Path("lang/ru.json"), "/opt/dravik/assets/lang/ru.json");
    // The override would otherwise stay in force for later tests. The last check finds a real file
    // again, which shows that the normal lookup is back.
    Engine::Assets::SetDir({});
    EXPECT_TRUE(std::filesystem::is_regular_file(Engine::Assets::Path("lang/uk.json")));
}
