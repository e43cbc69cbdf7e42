// The game in its desktop window (SDL's offscreen video driver, pictures painted for the window's
// pixels) draws the layout the headless screens show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/desktop/dravik_app.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/backends/headless/script_runner.h"
#include "engine/backends/sdl/desktop_platform.h"
#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/object/world.h"
#include "model/data/save_store.h"
#include "support/screens/screen_pictures.h"
#include "support/temp_dir.h"

namespace {

using DravikGame::App::DravikApp;

// A third of the canvas: the window fits the offscreen driver's 1024 x 768 display.
constexpr int SCALE = 3;

// A later start without advertisements (a banner would come at its own time in each run), with the
// window where the first test of these left it.
void PrepareDataFolder(const std::filesystem::path& folder) {
    DravikTest::WriteFile(folder / DravikGame::SaveStore::MAIN_FILE, R"({"rc":0,"iar":true})"
                                                                     "\n");
    DravikTest::WriteFile(folder / "settings.json",
                          R"({"adsFillRate": 0, "windowX": 0, "windowY": 0, "windowWidth": 360, "windowHeight": 640})");
}

DravikGame::App::AppOptions Options(const DravikTest::TempDir& data, bool headless) {
    DravikGame::App::AppOptions options;
    options.headless = headless;
    options.dataDir = data.Path().string();
    return options;
}

// The canvas point (y up) in the window's pixels.
void Click(Engine::Vector2 canvas) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(canvas.x / SCALE);
        event.button.y = static_cast<Sint32>((1920 - canvas.y) / SCALE);
        SDL_PushEvent(&event);
    }
}

Engine::Vector2 InvitationButton(Engine::World& world) {
    Engine::GameObject* invitation = world.FindObject("StartGameText");
    Engine::GameObject* button = invitation ? invitation->FindInChildren("OnMenuClick") : nullptr;
    return button ? button->transform().WorldPosition() : Engine::Vector2{-1, -1};
}

// The game mode window over the main screen, in the desktop window.
Engine::Bitmap DesktopScreen(const DravikTest::TempDir& data) {
    DravikApp app(Options(data, false));
    if (app.OpenDesktop() != DravikApp::DesktopStart::Opened) return {};
    Engine::World& world = app.world();
    Engine::Bitmap screen;
    int step = 0;
    Uint64 since = SDL_GetTicks64();
    const Engine::Subscription steps = world.OnFrameStart.Subscribe([&] {
        const Uint64 now = SDL_GetTicks64();
        if (step == 0 && InvitationButton(world).x >= 0 && now - since > 500) {
            Click(InvitationButton(world));
            ++step, since = now;
        } else if (step == 1 && now - since > 800) {
            screen = app.desktop().Capture();
            Engine::Device::Current().Quit();
        }
        world.RequestFrameIn(0.05f);
    });
    app.RunDesktop();
    return screen;
}

Engine::Bitmap HeadlessScreen(const DravikTest::TempDir& data) {
    std::ostringstream out;
    DravikApp app(Options(data, true));
    if (!app.OpenHeadless(out)) return {};
    std::string error;
    for (const char* line : {"wait 1", "press StartGameText/OnMenuClick", "wait 1"})
        if (!app.script().Execute(line, error)) ADD_FAILURE() << line << ": " << error;
    return app.headless().Capture(app.world());
}

}  // namespace

TEST(DesktopWindow, DrawsTheLayoutTheHeadlessScreensShow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("DRAVIK_SOFTWARE_RENDERER", "1", 1);
    Engine::Log::SetConsoleEnabled(false);
    DravikTest::TempDir desktopData, headlessData;
    PrepareDataFolder(desktopData.Path());
    PrepareDataFolder(headlessData.Path());
    const Engine::Bitmap desktop = DesktopScreen(desktopData);
    Engine::Device::SetCurrent(nullptr);
    const Engine::Bitmap headless = DravikTest::ScaleDown(HeadlessScreen(headlessData), SCALE);
    Engine::Device::SetCurrent(nullptr);
    Engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(desktop.width, 1080 / SCALE) << "the window opened where it was";
    ASSERT_EQ(desktop.height, headless.height);
    DravikTest::WriteScreenshot(desktop, "desktop_window_MENU");
    DravikTest::WriteScreenshot(headless, "headless_MENU_scaled");

    // Text drawn at the window's size rounds its glyphs' edges differently (about 1.5 % of the
    // pixels), and edges may fall a pixel apart; everything else is in the same place in the same
    // colour. Cards and buttons a few units larger in one of them differ in about 8 %.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < desktop.rgba.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 3; ++c)
            most = std::max(most, std::abs(desktop.rgba[i + c] - headless.rgba[i + c]));
        differing += most > 48;
    }
    const double share = static_cast<double>(differing) / (desktop.rgba.size() / 4.0);
    EXPECT_LT(share, 0.03) << differing << " pixels differ";
}
