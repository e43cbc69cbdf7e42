#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace DravikServerTest {

// A folder of its own for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The built dravik-server, started as a child process on 127.0.0.1 and a free port (its first line
// of output names the port) and stopped with SIGTERM.
class ServerProcess {
public:
    // `launcher` runs the server (for example "prlimit" with its options), when given.
    explicit ServerProcess(const std::vector<std::string>& args,
                           const std::filesystem::path& workFolder = std::filesystem::current_path(),
                           const std::vector<std::string>& launcher = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Empty when the server is listening; otherwise why it is not.
    const std::string& startError() const { return startError_; }
    int port() const { return port_; }

    // A new client with its own connection.
    httplib::Client Client() const;

    // Everything the server has written to standard error so far.
    std::string Log() const;

    // SIGTERM, then the exit status (128 + signal when it was killed); later calls repeat it.
    int Stop();
    // SIGKILL, as a crash would end it.
    void Kill();

private:
    TempFolder logFolder_;
    pid_t pid_ = -1;
    int exitStatus_ = -1;  // until stopped
    int port_ = 0;
    std::string startError_;
};

// Runs dravik-server to its end (for settings that stop it at once).
struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};
Finished RunServerToEnd(const std::vector<std::string>& args);

}  // namespace DravikServerTest
