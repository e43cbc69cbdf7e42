/*
 * Starts the tool as a child process with its three standard streams tied to files in a temporary
 * folder, waits for it and returns the exit code with both outputs. Files let the child write any
 * amount without a reader, which a full pipe would block.
 */
#include "run_cli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace DravikTest {
namespace {

namespace fs = std::filesystem;

// A file of the run in a folder of its own, removed with it.
class RunFolder {
public:
    RunFolder() {
        // mkdtemp writes the final name into the buffer it is given, so the pattern must be a
        // writable string.
        std::string pattern = (fs::temp_directory_path() / "dravik-cli-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~RunFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    std::string File(const char* name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const std::string& input) {
    RunFolder folder;
    const std::string inPath = folder.File("in"), outPath = folder.File("out"), errPath = folder.File("err");
    // The temporary stream is closed at the end of this statement, so the input is fully written
    // before the child opens it.
    std::ofstream(inPath, std::ios::binary) << input;

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<std::string> argv = {DRAVIK_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers are taken once argv is complete, since growing the vector could move the
    // strings. The list must end with a null pointer.
    std::vector<char*> pointers;
    for (auto& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    CliRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, DRAVIK_CLI_PATH, &files, nullptr, pointers.data(), environ) == 0) {
        int status = 0;
        // A child killed by a signal has no exit code, so exitCode stays -1, as it does when the
        // start fails.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

}  // namespace DravikTest
