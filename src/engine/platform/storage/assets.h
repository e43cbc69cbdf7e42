#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// Where the app finds its assets folder (phrase tables and the like): the folder set with SetDir (the
// "assetsDir" setting), else share/dravik beside the executable's bin folder. An installed tree
// (PREFIX/bin, PREFIX/share/dravik) and the build tree (build/bin, and build/share/dravik, a link to
// the sources' assets) have the same layout, so no path of the build machine is kept in a binary and
// an installed tree still works when it is moved.
class Assets {
public:
    static std::filesystem::path Dir();
    static std::filesystem::path Path(std::string_view relative) {
        return Dir() / std::filesystem::path(relative);
    }
    // An empty folder goes back to the lookup.
    static void SetDir(std::filesystem::path dir);

    // The folder of the running executable; empty when the platform does not tell.
    static std::filesystem::path ExecutableDir();
};

}  // namespace Engine
