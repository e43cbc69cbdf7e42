#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// Where the app finds its assets folder (phrase tables and the like). In order: the folder set with
// SetDir (the "assetsDir" setting), an "assets" folder beside the executable (an installed or bundled
// build), and the source tree's assets folder the build was configured from (running from build/bin,
// and the tests).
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
