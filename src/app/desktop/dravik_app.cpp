/*
 * Builds up and takes down one run of the game, in a window or under a script. Both ways go
 * through Start, which creates the world once the settings are prepared: OpenDesktop first puts
 * the device, window, audio and network in place, OpenHeadless the headless platform. RunDesktop
 * or RunScript then drives that world. The services are process-wide and set through SetCurrent,
 * so the teardown lets the world go before it takes them away.
 */
#include "app/desktop/dravik_app.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <iostream>

#include "app/app_shell.h"
#include "app/desktop/phone_services.h"
#include "app/game_state.h"
#include "app/platform_services.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/backends/headless/recording_analytics.h"
#include "engine/backends/headless/script_runner.h"
#include "engine/backends/sdl/curl_http.h"
#include "engine/backends/sdl/desktop_device.h"
#include "engine/backends/sdl/desktop_platform.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/base/application.h"
#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/base/work_slice.h"
#include "engine/media/art/app_icon_art.h"
#include "engine/media/art/pictures.h"
#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/commit_writer.h"
#include "engine/platform/storage/folder_lock.h"
#include "game/controller/dravik_controller.h"
#include "game/preloader.h"
#include "game/sounds_manager.h"
#include "services/ads/base_ads_manager.h"
#include "services/internet/internet_helper.h"
#include "services/leaderboard/leaderboard_manager.h"
#include "services/promo/cross_promo_loader.h"
#include "services/social/social_bridge.h"
#include "ui/kit/game_art.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::App {
namespace {

std::string FontFolder() {
    // A missing variable gives a null pointer, from which a std::string must not be built.
    const char* folder = std::getenv("DRAVIK_FONT_DIR");
    return folder ? folder : "";
}

// The process-wide singletons start afresh with each app.
void ResetSingletons() {
    SoundsManager::ResetStatics();
    UI::WindowsManager::ResetStatics();
    DravikController::ResetStatics();
    BaseAdsManager::ResetStatics();
    InternetHelper::ResetStatics();
    CrossPromoLoader::ResetStatics();
    SocialBridge::ResetStatics();
    LeaderboardManager::ResetStatics();
}

}  // namespace

DravikApp::DravikApp(const AppOptions& options) : options_(options) {
    Engine::Application::version = DRAVIK_VERSION;
    ResetSingletons();
}

// The script runner goes first because it was built on references to the world and the headless
// platform. The world is null here after RunDesktop, or when opening failed before Start, and then
// there is nothing to quit. The folder lock is a member, so it is released only after this body
// has finished.
DravikApp::~DravikApp() {
    script_.reset();
    if (world_) world_->Quit();
    world_.reset();
    desktop_.reset();
    RemoveServices();
    ResetSingletons();
}

bool DravikApp::HoldDataFolder(std::ostream& err) {
    const std::filesystem::path folder = PrepareSettings(options_);
    // Set here as well, so that the later PrepareSettingsOnce calls do not prepare the settings a
    // second time.
    settingsPrepared_ = true;
    folderLock_ = std::make_unique<Engine::FolderLock>(folder);
    switch (folderLock_->GetState()) {
        case Engine::FolderLock::State::Held:
            return true;
        case Engine::FolderLock::State::InUse:
            err << "dravik: the data folder " << folder.string() << " is in use by another Dravik ("
                << folderLock_->Detail()
                << "); close that one first, or start this one with another --data-dir.\n";
            return false;
        // Only a lock held elsewhere stops the game; a folder that cannot be locked costs a
        // warning.
        case Engine::FolderLock::State::Unavailable:
            Engine::Log::Warning("The data folder " + folder.string() + " cannot be locked (" +
                                 folderLock_->Detail() + "); the game goes on without the lock");
            return true;
    }
    return true;
}

// OpenDesktop needs the settings before Start does, and HoldDataFolder may have come before both.
// The flag lets each of them ask without repeating the work.
void DravikApp::PrepareSettingsOnce() {
    if (!settingsPrepared_) PrepareSettings(options_);
    settingsPrepared_ = true;
}

void DravikApp::Start() {
    PrepareSettingsOnce();
    world_ = StartApp(options_, !options_.headless);
    if (options_.IsMobile()) InstallPhoneServices(*world_, Engine::Settings::Current(), !options_.headless);
}

// Runs twice in a desktop run, at the end of RunDesktop and again in the destructor, and also when
// no phone services were installed. It therefore only sets the current services to null.
void DravikApp::RemoveServices() {
    RemovePhoneServices();
    Engine::RemoteConfigService::SetCurrent(nullptr);
    Engine::AnalyticsService::SetCurrent(nullptr);
}

namespace {

std::optional<Engine::WindowGeometry> RememberedWindow(const Engine::Settings& settings) {
    using namespace Engine::SettingKeys;
    // A size is needed to restore the window, so one stored dimension without the other counts as
    // no remembered window. A missing position falls back to 0, 0 and a missing full-screen flag
    // to false.
    if (!settings.Get(WindowWidth) || !settings.Get(WindowHeight)) return std::nullopt;
    return Engine::WindowGeometry{settings.GetInt(WindowX, 0), settings.GetInt(WindowY, 0),
                                  settings.GetInt(WindowWidth, 0), settings.GetInt(WindowHeight, 0),
                                  settings.GetBool(WindowFullScreen, false)};
}

void RememberWindow(const Engine::WindowGeometry& g) {
    using namespace Engine::SettingKeys;
    Engine::StoreInDataFolderSettings({{WindowX, g.x},
                                       {WindowY, g.y},
                                       {WindowWidth, g.width},
                                       {WindowHeight, g.height},
                                       {WindowFullScreen, g.fullScreen}});
}

}  // namespace

bool DravikApp::SoftwareRendererAsked() {
    const char* software = std::getenv("DRAVIK_SOFTWARE_RENDERER");
    // Any value but exactly "0" asks for it, an empty one included.
    return software != nullptr && std::string_view(software) != "0";
}

DravikApp::DesktopStart DravikApp::OpenDesktop() {
    // Taken before the settings and the window, so the start-up time logged by RunDesktop includes
    // both.
    started_ = std::chrono::steady_clock::now();
    PrepareSettingsOnce();
    auto device = std::make_unique<Engine::DesktopDevice>();
    device->storeWebPage = Engine::StoreWebAddress();
    Engine::Device::SetCurrent(std::move(device));
    desktop_ = std::make_unique<Engine::DesktopPlatform>();
    Engine::DesktopOptions window;
    window.canvas = CanvasSize(options_);
    window.remembered = RememberedWindow(Engine::Settings::Current());
    window.fontFolder = FontFolder();
    window.icon = Engine::Art::PaintAppIcon(64);
    window.software = SoftwareRendererAsked();
    // Both failures return before Start, which leaves the world null; RunDesktop may follow only
    // Opened.
    switch (desktop_->Open(window)) {
        case Engine::DesktopPlatform::OpenResult::Opened:
            break;
        case Engine::DesktopPlatform::OpenResult::NoDisplay:
            return DesktopStart::NoDisplay;
        case Engine::DesktopPlatform::OpenResult::Failed:
            return DesktopStart::Failed;
    }
    // Pictures are painted for the window's pixels, so that they are drawn one to one.
    const auto& screen = Engine::Device::Current();
    // The smaller ratio is the scale at which the whole canvas fits. A 1080 by 1920 canvas on a
    // 720 by 960 screen gives 0.67 and 0.5, so pictures get 0.5 pixels per unit. This has to come
    // after Open, when the window's size is known, and before Start creates the scenes.
    UI::GameArt::SetPixelsPerUnit(
        std::min(screen.ScreenWidth() / window.canvas.x, screen.ScreenHeight() / window.canvas.y));
    // Sound is optional: when no audio opens, the current output stays and the start goes on.
    if (auto audio = Engine::SdlAudio::Open()) Engine::AudioOutput::SetCurrent(std::move(audio));
    Engine::HttpClient::SetCurrent(std::make_unique<Engine::CurlHttp>());
    // Switched on before Start, so that saves made while the app starts already go through the
    // writer thread.
    Engine::CommitWriter::SetBackground(true);
    Start();
    // A resized window gets pictures painted for its new size.
    Engine::Art::FollowScreenDensity(*world_);
    Engine::WorkSlice::GiveTime(WORK_PER_FRAME);
    Engine::AnalyticsService::SetCurrent(
        MakeAnalytics(Engine::Settings::Current(), Engine::DataFolder::Current()));
    return DesktopStart::Opened;
}

int DravikApp::RunDesktop() {
    // The first frame of the main scene is the moment start-up is over.
    bool reported = false;
    Engine::Subscription firstFrame = world_->OnFrameStart.Subscribe([&] {
        // The flag is tested first, so the two lookups by name end once the time is logged. Either
        // orientation's scene counts.
        if (reported || (!world_->FindObject(Preloader::PORTRAIT_SCENE) &&
                         !world_->FindObject(Preloader::LANDSCAPE_SCENE)))
            return;
        reported = true;
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
        Engine::Log::Info("Main scene after " + std::to_string(ms.count()) + " ms");
    });
    desktop_->Run(*world_);
    // The callback refers to a local of this function, so it is dropped while the world still
    // exists and before the local goes.
    firstFrame.Reset();
    world_.reset();
    // The geometry comes from the platform, so it has to be read before the platform is destroyed
    // on the next line.
    RememberWindow(desktop_->Geometry());
    desktop_.reset();
    // Waits for the saves still on their way to the disk.
    Engine::CommitWriter::SetBackground(false);
    // Only now, with the world gone and the saves written, do the services go; nothing in the
    // world can ask for one that is already null.
    RemoveServices();
    Engine::AudioOutput::SetCurrent(nullptr);
    Engine::HttpClient::SetCurrent(nullptr);
    Engine::Device::SetCurrent(nullptr);
    return 0;
}

bool DravikApp::OpenHeadless(std::ostream& out) {
    headless_ = std::make_unique<Engine::HeadlessPlatform>();
    // Failing here leaves no world and no script runner, so RunScript may follow only a true
    // result.
    if (!headless_->Open(CanvasSize(options_), FontFolder())) return false;
    // One canvas unit is one pixel here, whatever screen the machine has.
    UI::GameArt::SetPixelsPerUnit(1.0f);
    Start();
    script_ = std::make_unique<Engine::ScriptRunner>(*world_, *headless_, out);
    // Replaces whatever analytics Start left in place, so that from here on events reach the
    // script runner's record.
    Engine::AnalyticsService::SetCurrent(std::make_unique<Engine::RecordingAnalytics>(
        [runner = script_.get()](Engine::ScriptRunner::Json event) {
            runner->RecordAnalytics(std::move(event));
        }));
    script_->AddStateWriter([](Engine::ScriptRunner::Json& state) {
        auto windows = Engine::ScriptRunner::Json::array();
        // Without a windows manager the array stays empty, so "windows" is present in every state.
        if (auto* manager = UI::WindowsManager::Instance())
            for (UI::WindowType type : manager->OpenWindowsInDrawOrder())
                windows.push_back(UI::WindowTypeName(type));
        state["windows"] = std::move(windows);
        WriteGameState(state);
    });
    // Added for every variant; the writer itself leaves "ads" out when there is no ad network.
    AddAdsState(*script_);
    return true;
}

int DravikApp::RunScript(std::istream& in, std::ostream& err) {
    return script_->Run(in, err);
}

}  // namespace DravikGame::App
