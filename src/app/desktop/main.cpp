/*
 * Turns the command line into one of three runs: the window, a headless script, or the terminal
 * game when there is no display. The data folder is held before either of the first two opens
 * anything. Exit codes tell the outcomes apart: 2 for bad arguments or an unreadable script, 3 for
 * a folder in use, 1 for a failed start.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/app_options.h"
#include "app/desktop/dravik_app.h"
#include "engine/backends/sdl/desktop_platform.h"

namespace {

// Without a display the main job still runs: the terminal game beside this binary takes over.
int RunTerminalGame() {
    // std::endl flushes, which matters here: execv replaces the process, and text still in the
    // buffer would be lost.
    std::cout << "No display found: starting the terminal game (dravik-cli play) instead." << std::endl;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the terminal game is looked for in the current directory.
    const std::string cli = (error ? std::filesystem::path(".") : self.parent_path()) / "dravik-cli";
    char program[] = "dravik-cli";
    char play[] = "play";
    char* argv[] = {program, play, nullptr};
    // Returns only on failure, so the lines below are the error path. The new program gets just
    // "play", not the options given to this one.
    execv(cli.c_str(), argv);
    std::cerr << "dravik: cannot start " << cli << ": " << std::strerror(errno) << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace DravikGame::App;
    const ParsedArguments parsed = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "dravik: " << parsed.error << "\n\n" << UsageText();
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "dravik " << DRAVIK_VERSION << '\n';
        return 0;
    }
    // Asked before the app exists, so this way out touches no settings and takes no lock.
    if (!options.headless && !Engine::DesktopPlatform::DisplayAvailable(DravikApp::SoftwareRendererAsked()))
        return RunTerminalGame();

    DravikApp app(options);
    // One process per data folder; a second one says which folder and leaves it alone.
    constexpr int FOLDER_IN_USE = 3;
    if (!app.HoldDataFolder(std::cerr)) return FOLDER_IN_USE;
    if (!options.headless) {
        switch (app.OpenDesktop()) {
            case DravikApp::DesktopStart::Opened:
                return app.RunDesktop();
            // A display can pass the first check and still fail when the window opens.
            case DravikApp::DesktopStart::NoDisplay:
                return RunTerminalGame();
            case DravikApp::DesktopStart::Failed:
                return 1;
        }
    }
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "dravik: cannot read the script " << options.script << '\n';
            return 2;
        }
    }
    if (!app.OpenHeadless(std::cout)) return 1;
    // The file stays unopened when the script is "-", and standard input is read instead.
    return app.RunScript(options.script == "-" ? std::cin : file, std::cerr);
}
