#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>

#include "app/app_options.h"
#include "engine/object/world.h"

namespace Engine {
class DesktopPlatform;
class FolderLock;
class HeadlessPlatform;
class ScriptRunner;
}  // namespace Engine

namespace DravikGame::App {

// The application: the world with its scenes for the chosen variant, started with the loading
// screen, and run in a window or by a headless script.
class DravikApp {
public:
    explicit DravikApp(const AppOptions& options);
    DravikApp(const DravikApp&) = delete;
    DravikApp& operator=(const DravikApp&) = delete;
    ~DravikApp();

    Engine::World& world() { return *world_; }
    const AppOptions& options() const { return options_; }

    // Holds the data folder for this process until the app ends, so that a second copy of the game
    // can never write the same save files: false, with a message on `err`, when another process holds
    // it. A folder where no lock can be taken (read-only) is used as it is.
    bool HoldDataFolder(std::ostream& err);

    // Opens the window where it was when it last closed (or as a first start opens it) and starts the
    // app in it. NoDisplay: there is no display to show a window on, which the caller tells.
    enum class DesktopStart { Opened, NoDisplay, Failed };
    DesktopStart OpenDesktop();
    // The software renderer asked for (DRAVIK_SOFTWARE_RENDERER set, and not to 0).
    static bool SoftwareRendererAsked();
    // Runs the opened window until it closes and remembers where it was: 0. The saves go to the disk
    // on the storage layer's writer thread, and all of them are on the disk at the end.
    int RunDesktop();
    Engine::DesktopPlatform& desktop() { return *desktop_; }
    // Prepares the headless backend, whose `state` lines go to `out`: false when it cannot run
    // (the fonts are missing).
    bool OpenHeadless(std::ostream& out);
    // Runs a script on the headless backend (OpenHeadless first): the script runner's exit code.
    int RunScript(std::istream& in, std::ostream& err);
    Engine::HeadlessPlatform& headless() { return *headless_; }
    Engine::ScriptRunner& script() { return *script_; }

private:
    void PrepareSettingsOnce();
    void Start();
    // Takes away the services Start and the runs installed.
    static void RemoveServices();

    AppOptions options_;
    bool settingsPrepared_ = false;
    std::unique_ptr<Engine::FolderLock> folderLock_;
    std::chrono::steady_clock::time_point started_;
    std::unique_ptr<Engine::DesktopPlatform> desktop_;
    std::unique_ptr<Engine::HeadlessPlatform> headless_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ScriptRunner> script_;
};

}  // namespace DravikGame::App
