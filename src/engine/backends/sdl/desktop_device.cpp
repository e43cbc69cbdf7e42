#include "engine/backends/sdl/desktop_device.h"

#include <SDL.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/base/log.h"

extern char** environ;

namespace Engine {
namespace {

// glibc's starting threshold, kept.
constexpr int LARGE_BLOCK = 128 * 1024;

}  // namespace

DesktopDevice::DesktopDevice() {
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
}

std::string DesktopDevice::DesktopAddress(const std::string& url) const {
    static constexpr std::string_view MARKET = "market://details?id=";
    if (url.rfind(MARKET, 0) == 0)
        return storeWebPage + "/store/apps/details?id=" + url.substr(MARKET.size());
    return url;
}

void DesktopDevice::OpenURL(const std::string& url) {
    const std::string address = DesktopAddress(url);
    Log::Info("Open URL: " + address);
    // The address is an argument of its own, never part of a command line.
    char program[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (error != 0)
        Log::Warning("Cannot open " + address + ": " + std::strerror(error));
    else
        children_.push_back(pid);
    // xdg-open hands the address to the browser and ends; collect the ones that ended.
    std::erase_if(children_, [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

void DesktopDevice::SetSleepTimeout(int value) {
    Device::SetSleepTimeout(value);
    if (value == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopDevice::ReleaseFreedMemory() {
    malloc_trim(0);
}

}  // namespace Engine
