/*
 * Sets the application up before its first frame and picks the size of its canvas. PrepareSettings
 * has to run first, because StartApp reads the shared settings it fills. StartApp then sets the
 * language and the variant's switches, builds the world, registers the scenes and loads the first
 * one. From there on the work is done by listeners at the start of a frame, some of which also ask
 * for a later frame while something is pending.
 */
#include "app/app_shell.h"

#include <algorithm>
#include <cmath>

#include "app/platform_services.h"
#include "app/scenes.h"
#include "engine/base/device.h"
#include "engine/platform/host/host_page.h"
#include "engine/platform/net/http.h"
#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/assets.h"
#include "engine/toolkit/sound/sound.h"
#include "engine/toolkit/localization/localization.h"
#include "game/preloader.h"
#include "model/data/gdata.h"
#include "model/utils/text_format.h"
#include "ui/kit/focus_ring.h"

namespace DravikGame::App {
namespace {
// How often transfers under way are looked at while nothing else needs frames.
constexpr float HTTP_POLL_SECONDS = 0.01f;
}  // namespace

constexpr Engine::Vector2 PORTRAIT{1080, 1920};
constexpr Engine::Vector2 LANDSCAPE{1920, 1080};

Engine::Vector2 CanvasSize(const AppOptions& options) {
    return options.IsMobile() ? PORTRAIT : LANDSCAPE;
}

Engine::Vector2 CanvasForScreen(const AppOptions& options, int width, int height) {
    // A zero or negative size has no usable ratio, and a zero would be divided by below, so the
    // variant's plain canvas stands in.
    if (options.IsMobile() || width <= 0 || height <= 0) return options.IsMobile() ? PORTRAIT : LANDSCAPE;
    // Longer along its long side, never shorter: a canvas that fills the screen, in whole units.
    const float ratio = static_cast<float>(std::max(width, height)) / static_cast<float>(std::min(width, height));
    // A screen of 1000 x 2000 has the ratio 2, so the length is 2160 and the canvas 1080 x 2160;
    // 1024 x 768 gives 1440, which is raised to 1920.
    const float length = std::max(PORTRAIT.y, std::round(PORTRAIT.x * ratio));
    // A square screen counts as landscape.
    return height > width ? Engine::Vector2{PORTRAIT.x, length} : Engine::Vector2{length, LANDSCAPE.y};
}

std::filesystem::path PrepareSettings(const AppOptions& options) {
    Engine::Settings& settings = Engine::Settings::Current();
    // An empty directory means the option was not given, and then no override is set.
    if (!options.dataDir.empty()) settings.SetOverride(Engine::SettingKeys::DataDir, options.dataDir);
    Engine::LoadBuildSettings(settings, Engine::Assets::ExecutableDir());
    return Engine::DataFolder::Current().Root();
}

std::unique_ptr<Engine::World> StartApp(const AppOptions& options, bool prepareSounds) {
    Engine::Settings& settings = Engine::Settings::Current();
    // The player data sets the player's language once it is loaded; until then the system's.
    Engine::Localization& localization = Engine::Localization::Current();
    localization.LoadTables(Engine::Assets::Path("lang"));
    const std::string system = Utils::GetLanguageName(Engine::Device::Current().GetSystemLanguage());
    localization.SetCurrentLanguage(system.empty() ? "English" : system);
    Engine::Device::Current().SetMobilePlatform(options.IsMobile());
    GData::isVK = options.variant == Variant::VK;
    GData::isOK = options.variant == Variant::OK;
    GData::BaseAppUrl = settings.GetString(Engine::SettingKeys::BaseAppUrl, GData::BaseAppUrl);
    Engine::RemoteConfigService::SetCurrent(MakeRemoteConfig(settings, Engine::DataFolder::Current()));
    const Engine::Device& screen = Engine::Device::Current();
    auto world = std::make_unique<Engine::World>(CanvasForScreen(options, screen.ScreenWidth(), screen.ScreenHeight()));
    world->SetFocusRing(std::make_shared<UI::FocusRing>());
    Engine::SceneManager& scenes = world->scenes();
    scenes.Register(PRELOADER_SCENE, PreloaderScene());
    scenes.Register(Preloader::PORTRAIT_SCENE, MainScene(prepareSounds));
    scenes.Register(Preloader::LANDSCAPE_SCENE, MainScene(prepareSounds));
    scenes.Load(PRELOADER_SCENE);
    // The listeners capture the world itself and not the local pointer: the world lives on the
    // heap, so its address stays the same when the pointer is returned.
    world->OnFrameStart.AddListener([&current = *world] {
        Engine::HttpClient& http = Engine::HttpClient::Current();
        http.Poll();
        // Answers are taken in by polling: while requests are out the loop looks at them often.
        if (http.Busy()) current.RequestFrameIn(HTTP_POLL_SECONDS);
    });
    world->OnFrameStart.AddListener([&current = *world] {
        // A negative answer asks for no frame; zero or more is the delay until the next one.
        if (const float seconds = Engine::AudioOutput::Current().Poll(); seconds >= 0) current.RequestFrameIn(seconds);
    });
    world->OnFrameStart.AddListener([&current = *world] { Engine::HostPage::Current().Dispatch(current); });
    // The options are copied, since the listener outlives this call. The phone's canvas is the
    // same on every screen, so it needs no listener.
    if (!options.IsMobile())
        world->OnFrameStart.AddListener([&current = *world, options] {
            const Engine::Device& device = Engine::Device::Current();
            current.SetReferenceSize(CanvasForScreen(options, device.ScreenWidth(), device.ScreenHeight()));
        });
    PollAnalyticsEachFrame(*world);
    return world;
}

}  // namespace DravikGame::App
