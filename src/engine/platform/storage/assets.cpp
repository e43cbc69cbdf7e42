/*
 * Finds the assets folder: a process-wide override wins, and without one the path is worked out
 * from the running executable at each call.
 */
#include "engine/platform/storage/assets.h"

#include <optional>
#include <system_error>

namespace Engine {
namespace {

std::optional<std::filesystem::path>& DirOverride() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

}  // namespace

std::filesystem::path Assets::Dir() {
    if (DirOverride()) return *DirOverride();
    // The ".." is folded as text, without the disk: /opt/app/bin gives /opt/app/share/dravik. An
    // empty ExecutableDir leaves ../share/dravik, relative to the working directory.
    return (ExecutableDir() / ".." / "share" / "dravik").lexically_normal();
}

void Assets::SetDir(std::filesystem::path dir) {
    DirOverride() = dir.empty() ? std::nullopt : std::optional(std::move(dir));
}

std::filesystem::path Assets::ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace Engine
