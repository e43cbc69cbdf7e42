/*
 * Runs the server binary as a child process and reports how it started and ended. Spawn sets up
 * its streams, folder and environment, and WaitForExit reaps it under a time limit. ServerProcess
 * keeps a server running: its constructor waits for the first output line and takes the port from
 * it, and Stop or Kill ends the child. RunServerToEnd instead expects the process to finish by
 * itself and collects its output from files.
 */
#include "server/server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace DravikServerTest {
namespace fs = std::filesystem;
namespace {

constexpr auto START_TIMEOUT = std::chrono::seconds(20);
constexpr auto STOP_TIMEOUT = std::chrono::seconds(10);

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The test's own environment, less the server's settings, so that a developer's shell cannot change
// what a test starts.
std::vector<std::string> CleanEnvironment() {
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        if (!std::string_view(*v).starts_with("DRAVIK_SERVER_")) variables.emplace_back(*v);
    }
    return variables;
}

// The pointers refer to the buffers inside `texts`, which must outlive them unchanged. The closing
// null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the server with standard output on `stdoutFd` and standard error into `stderrFile`.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& workFolder, int stdoutFd,
            const fs::path& stderrFile, const std::vector<std::string>& launcher = {}) {
    // With a launcher, its words come first and the server binary becomes one of its arguments.
    // argv[0] is taken as a path, since posix_spawn does not search PATH.
    std::vector<std::string> argv = launcher;
    argv.push_back(DRAVIK_SERVER_BINARY);
    argv.insert(argv.end(), args.begin(), args.end());
    auto environment = CleanEnvironment();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added. Changing folder last means a relative
    // `stderrFile` is still resolved against the test's own folder.
    posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, Pointers(argv).data(),
                                   Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// Waits for the child to end, killing it when it does not end in time.
int WaitForExit(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + STOP_TIMEOUT;
    int status = 0;
    // waitpid with WNOHANG gives 0 while the child still runs. After SIGKILL the blocking call
    // reaps it, and the result is 128 + 9 = 137.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The first line the server prints, or "" when none comes in time.
std::string ReadFirstLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        // Waiting in slices of 100 ms lets the loop check the deadline again even when the server
        // stays silent.
        if (poll(&ready, 1, 100) <= 0) continue;
        char c = 0;
        // Reads one byte at a time so as to stop exactly at the line's end. If the server exits
        // before finishing the line, this ends the wait early and the partial line is dropped.
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return "";
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "dravik-server-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw for file system errors, which would end the
    // program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

ServerProcess::ServerProcess(const std::vector<std::string>& args, const fs::path& workFolder,
                             const std::vector<std::string>& launcher) {
    int out[2];
    if (pipe(out) != 0) {
        startError_ = "cannot make a pipe";
        return;
    }
    fcntl(out[0], F_SETFD, FD_CLOEXEC);
    pid_ = Spawn(args, workFolder, out[1], logFolder_.path() / "stderr.txt", launcher);
    // Has to come before the read: while the parent holds a write end, a server that dies early
    // would not show as end of file, and the wait would last the full 20 s.
    close(out[1]);
    const std::string line = pid_ > 0 ? ReadFirstLine(out[0]) : "";
    // Nothing else is written to standard output; closing the pipe here cannot stop the server.
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on http://127.0.0.1:") == std::string::npos || colon == std::string::npos) {
        startError_ = "server did not start: '" + line + "'; its log: " + Log();
        return;
    }
    port_ = std::atoi(line.c_str() + colon + 1);
}

// The body runs before the members are destroyed, so the server has ended before its log folder is
// removed.
ServerProcess::~ServerProcess() {
    Stop();
}

httplib::Client ServerProcess::Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(std::chrono::seconds(20));
    return client;
}

std::string ServerProcess::Log() const {
    return ReadWhole(logFolder_.path() / "stderr.txt");
}

int ServerProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        exitStatus_ = WaitForExit(pid_);
        // A reaped process id can be given to another process, so forgetting it keeps a second
        // call from signalling a stranger. If nothing was ever started, the result is -1.
        pid_ = -1;
    }
    return exitStatus_;
}

void ServerProcess::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        exitStatus_ = WaitForExit(pid_);
        pid_ = -1;
    }
}

Finished RunServerToEnd(const std::vector<std::string>& args) {
    TempFolder folder;
    const auto outFile = folder.path() / "stdout.txt";
    // Output goes to a file and not a pipe, so the child cannot block on a full pipe while nobody
    // reads. A server that fails to end by itself is killed after STOP_TIMEOUT.
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = Spawn(args, folder.path(), out, folder.path() / "stderr.txt");
    close(out);
    Finished finished;
    if (pid <= 0) return finished;
    finished.exitCode = WaitForExit(pid);
    finished.out = ReadWhole(outFile);
    finished.err = ReadWhole(folder.path() / "stderr.txt");
    return finished;
}

}  // namespace DravikServerTest
