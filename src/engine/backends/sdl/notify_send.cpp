/*
 * Starts a notify-send process per notification without waiting for it, and keeps its process id
 * so that a later call can collect its exit status.
 */
#include "engine/backends/sdl/notify_send.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/log.h"

extern char** environ;

namespace Engine {

bool NotifySend::Show(const Notification& notification) {
    std::string program = "notify-send";
    std::string appName = "--app-name=Dravik";
    std::string urgency = "--urgency=normal";
    std::string title = notification.title;
    std::string text = notification.text;
    char* argv[] = {program.data(), appName.data(), urgency.data(), title.data(), text.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror gets this value and not errno.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // notify-send ends as soon as the desktop has the notification; collect the ones that ended.
    std::erase_if(children_, [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    if (error != 0) {
        Log::Info("Cannot start notify-send: " + std::string(std::strerror(error)));
        return false;
    }
    // Added after the sweep above, so this child is first polled by the next call.
    children_.push_back(pid);
    return true;
}

}  // namespace Engine
