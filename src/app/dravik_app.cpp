/*
 * Runs the game in a window or under a script, with the same Start for both. Start registers the
 * preloader and the two main scenes and loads the preloader. RunDesktop sets up the device,
 * window, audio and network client, then stays in the platform's loop until it ends; OpenHeadless
 * prepares a script runner that RunScript then drives. The orientation picks the canvas in each
 * case.
 */
#include "app/dravik_app.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/scenes.h"
#include "engine/base/application.h"
#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/script_runner.h"
#include "engine/sdl/curl_http.h"
#include "engine/sdl/desktop_device.h"
#include "engine/sdl/desktop_platform.h"
#include "engine/sdl/sdl_audio.h"
#include "game/preloader.h"
#include "game/sounds_manager.h"
#include "game/timed_task_runner.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::App {
namespace {

constexpr Engine::Vector2 PORTRAIT{1080, 1920};
constexpr Engine::Vector2 LANDSCAPE{1920, 1080};

std::string FontFolder() {
    const char* folder = std::getenv("DRAVIK_FONT_DIR");
    return folder ? folder : "";
}

// The process-wide singletons start afresh with each app.
void ResetSingletons() {
    TimedTaskRunner::ResetStatics();
    SoundsManager::ResetStatics();
    UI::WindowsManager::ResetStatics();
}

}  // namespace

DravikApp::DravikApp(const AppOptions& options) : options_(options) {
    Engine::Application::version = DRAVIK_VERSION;
    ResetSingletons();
}

// The script runner holds references to the world, so it goes first. After RunDesktop the world is
// already gone and Quit is skipped.
DravikApp::~DravikApp() {
    script_.reset();
    if (world_) world_->Quit();
    world_.reset();
    ResetSingletons();
}

void DravikApp::Start() {
    // Set before the world and its scenes are made, so they find the right kind of platform from
    // the start. The current device must exist by now.
    Engine::Device::Current().SetMobilePlatform(options_.IsMobile());
    world_ = std::make_unique<Engine::World>(Landscape() ? LANDSCAPE : PORTRAIT);
    Engine::SceneManager& scenes = world_->scenes();
    // All three scenes are registered before the first is loaded, so the preloader can go on to
    // either main scene by name.
    scenes.Register(PRELOADER_SCENE, PreloaderScene());
    scenes.Register(Preloader::PORTRAIT_SCENE, MainScene(false));
    scenes.Register(Preloader::LANDSCAPE_SCENE, MainScene(true));
    scenes.Load(PRELOADER_SCENE);
    // The client is looked up in each frame, so one has to be current for as long as the world
    // runs.
    world_->AddFrameHook([] { Engine::HttpClient::Current().Poll(); });
}

int DravikApp::RunDesktop() {
    const auto started = std::chrono::steady_clock::now();
    auto device = std::make_unique<Engine::DesktopDevice>();
    Engine::Device::SetCurrent(std::move(device));
    Engine::DesktopPlatform platform;
    Engine::DesktopOptions desktop;
    desktop.canvas = Landscape() ? LANDSCAPE : PORTRAIT;
    // Half the canvas in each direction: 1080 by 1920 opens as 540 by 960, which keeps the
    // proportions.
    desktop.width = Landscape() ? 960 : 540;
    desktop.height = Landscape() ? 540 : 960;
    desktop.fontFolder = FontFolder();
    desktop.software = std::getenv("DRAVIK_SOFTWARE_RENDERER") != nullptr;
    // Returns before Start, so there is no world to take down.
    if (!platform.Open(desktop)) return 1;
    if (auto audio = Engine::SdlAudio::Open()) Engine::AudioOutput::SetCurrent(std::move(audio));
    Engine::HttpClient::SetCurrent(std::make_unique<Engine::CurlHttp>());
    Start();
    // The first frame of the main scene is the moment start-up is over.
    bool reported = false;
    int hook = world_->AddFrameHook([&] {
        // The flag comes first, so the lookups by name stop after the time has been logged once.
        if (reported || (!world_->FindObject(Preloader::PORTRAIT_SCENE) &&
                         !world_->FindObject(Preloader::LANDSCAPE_SCENE)))
            return;
        reported = true;
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        Engine::Log::Info("Main scene after " + std::to_string(ms.count()) + " ms");
    });
    platform.Run(*world_);
    // The hook refers to locals of this function and must not outlive them.
    world_->RemoveFrameHook(hook);
    // The world goes before the HTTP client, which its frame hook polls, and before the local
    // platform it was running on.
    world_.reset();
    Engine::AudioOutput::SetCurrent(nullptr);
    Engine::HttpClient::SetCurrent(nullptr);
    Engine::Device::SetCurrent(nullptr);
    return 0;
}

bool DravikApp::OpenHeadless(std::ostream& out) {
    headless_ = std::make_unique<Engine::HeadlessPlatform>();
    // On failure neither the world nor the script runner exists, so RunScript needs a true result
    // first.
    if (!headless_->Open(Landscape() ? LANDSCAPE : PORTRAIT, FontFolder())) return false;
    Start();
    script_ = std::make_unique<Engine::ScriptRunner>(*world_, *headless_, out);
    script_->AddStateWriter([](Engine::ScriptRunner::Json& state) {
        auto windows = Engine::ScriptRunner::Json::array();
        // Without a manager the list stays empty, and "windows" is still written.
        if (auto* manager = UI::WindowsManager::Instance())
            for (UI::WindowType type : manager->OpenWindowsInDrawOrder())
                windows.push_back(UI::WindowTypeName(type));
        state["windows"] = std::move(windows);
    });
    return true;
}

int DravikApp::RunScript(std::istream& in, std::ostream& err) {
    return script_->Run(in, err);
}

}  // namespace DravikGame::App
