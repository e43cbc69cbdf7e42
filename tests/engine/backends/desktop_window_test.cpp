// The desktop window on SDL's offscreen video driver: real SDL events through the real loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/sdl/desktop_platform.h"
#include "engine/base/device.h"
#include "engine/object/world.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/toggle.h"

using namespace Engine;

namespace {

// A window on the offscreen driver, and a world whose run follows a list of timed steps: each runs
// in the first frame at least its delay after the previous one; the run ends after the last.
class DesktopWindow : public ::testing::Test {
protected:
    DesktopWindow() : world({1080, 1920}) {
        Device::SetCurrent(nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // 360 x 640 fits the offscreen display: the window is exactly a third of the canvas.
        options.canvas = world.referenceSize;
        options.remembered = WindowGeometry{0, 0, 360, 640, false};
        options.software = true;
    }
    ~DesktopWindow() override { Device::SetCurrent(nullptr); }

    bool Open() { return platform.Open(options) == DesktopPlatform::OpenResult::Opened; }

    void Then(double delay, std::function<void()> step) { steps.emplace_back(delay, std::move(step)); }

    void RunSteps() {
        std::size_t next = 0;
        Uint64 last = SDL_GetTicks64();
        const Subscription hook = world.OnFrameStart.Subscribe([&] {
            if (next < steps.size() && SDL_GetTicks64() - last >= steps[next].first * 1000) {
                steps[next++].second();
                last = SDL_GetTicks64();
            }
            if (next == steps.size())
                Device::Current().Quit();
            else
                world.RequestFrameIn(static_cast<float>(steps[next].first));
        });
        platform.Run(world);
    }

    // A left-button press or release at a canvas point (y up), as SDL reports it from the window.
    static void Push(Uint32 type, Vector2 canvas) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(canvas.x / 3);
        event.button.y = static_cast<Sint32>((1920 - canvas.y) / 3);
        SDL_PushEvent(&event);
    }
    static void Click(Vector2 canvas) {
        Push(SDL_MOUSEBUTTONDOWN, canvas);
        Push(SDL_MOUSEBUTTONUP, canvas);
    }
    // The mouse moving to a canvas point with no button down.
    static void Move(Vector2 canvas) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Sint32>(canvas.x / 3);
        event.motion.y = static_cast<Sint32>((1920 - canvas.y) / 3);
        SDL_PushEvent(&event);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    GameObject& Control(const std::string& name, Vector2 centre) {
        GameObject& object = world.CreateObject(name);
        object.transform().Place({0, 0}, {300, 200}, centre);
        object.AddComponent<Image>();
        return object;
    }

    DesktopOptions options;
    World world;
    DesktopPlatform platform;
    std::vector<std::pair<double, std::function<void()>>> steps;
};

}  // namespace

TEST_F(DesktopWindow, EveryPressAndReleaseReachesTheWorldInTheOrderTheyHappened) {
    ASSERT_TRUE(Open());
    std::vector<std::string> clicks;
    const Vector2 left{270, 960}, right{810, 960}, low{540, 300};
    for (const auto& [name, at] : {std::pair{"left", left}, {"right", right}}) {
        auto& button = Control(name, at).AddComponent<Button>();
        button.onClick.AddListener([&clicks, name = std::string(name)] { clicks.push_back(name); });
    }
    auto& toggle = Control("toggle", low).AddComponent<Toggle>();
    toggle.onValueChanged.AddListener([&clicks](bool on) { clicks.push_back(on ? "on" : "off"); });

    // Pairs that all come within one frame: each is a click, in order.
    Then(0.2, [&] {
        Click(left);
        Click(right);
        Click(left);
    });
    // A quick tap shortly after a toggle changed (a touchpad's tap).
    Then(0.2, [&] { Click(low); });
    Then(0.3, [&] { Click(right); });
    Then(0.3, [&] { Click(low); });
    Then(0.05, [&] { Click(left); });
    Then(0.2, [] {});
    RunSteps();
    EXPECT_EQ(clicks, (std::vector<std::string>{"left", "right", "left", "on", "right", "off", "left"}));
}

namespace {

// Notes where the mouse passes over it without a press.
struct HoverRecorder : Component, IPointerHoverHandler {
    explicit HoverRecorder(std::vector<Vector2>& into) : seen(into) {}
    std::vector<Vector2>& seen;
    void OnPointerHover(const PointerEventData& data) override { seen.push_back(data.position); }
};

}  // namespace

TEST_F(DesktopWindow, TheMouseWithoutAPressReachesWhatItIsOver) {
    ASSERT_TRUE(Open());
    std::vector<Vector2> seen;
    Control("board", {540, 960}).AddComponent<HoverRecorder>(seen);
    Then(0.2, [] {
        Move({450, 990});
        Move({60, 60});  // beside the board
        Move({630, 900});
    });
    Then(0.2, [] {});
    RunSteps();
    EXPECT_EQ(seen, (std::vector<Vector2>{{450, 990}, {630, 900}}));
}

TEST_F(DesktopWindow, OpensWhereItWasAndF11SwitchesFullScreen) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(platform.Geometry(), (WindowGeometry{0, 0, 360, 640, false}));
    std::vector<bool> fullScreen;
    Then(0.1, [] { Key(SDLK_F11); });
    Then(0.2, [&] {
        fullScreen.push_back(platform.Geometry().fullScreen);
        Key(SDLK_F11);
    });
    Then(0.2, [&] { fullScreen.push_back(platform.Geometry().fullScreen); });
    RunSteps();
    EXPECT_EQ(fullScreen, (std::vector<bool>{true, false}));
    EXPECT_EQ(platform.Geometry(), (WindowGeometry{0, 0, 360, 640, false})) << "back where it was";
}

TEST_F(DesktopWindow, ARememberedPlaceOffEveryDisplayOpensAsAFirstStart) {
    options.remembered = WindowGeometry{3000, -200, 360, 640, true};
    ASSERT_TRUE(Open());
    // The offscreen driver's display is 1024 x 768. Full screen stays the player's choice.
    WindowGeometry expected = DefaultWindowGeometry(options.canvas, {0, 0, 1024, 768});
    expected.fullScreen = true;
    EXPECT_EQ(platform.Geometry(), expected);
}

TEST(DesktopWindowPlace, FirstStartFitsTheUsableAreaAtTheCanvasProportions) {
    struct Case {
        Vector2 canvas;
        DisplayArea usable;
        WindowGeometry expected;
    };
    const Case cases[] = {
        // A laptop under its top panel: 90 % of the height, centred, wholly on the screen.
        {{1080, 1920}, {0, 27, 1366, 741}, {495, 64, 375, 667, false}},
        // A tall display: never larger than the canvas.
        {{1080, 1920}, {0, 0, 2160, 3840}, {540, 960, 1080, 1920, false}},
        // A wide canvas on a narrow display: the width limits it.
        {{1920, 1080}, {100, 0, 1000, 1000}, {150, 247, 900, 506, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultWindowGeometry(c.canvas, c.usable), c.expected)
            << c.usable.width << "x" << c.usable.height;
}

TEST(DesktopWindowPlace, ARememberedWindowMustLieWhollyOnOneDisplay) {
    const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_TRUE(FitsAnyArea({100, 50, 540, 960, false}, two));
    EXPECT_TRUE(FitsAnyArea({2000, 10, 540, 960, false}, two)) << "on the second display";
    EXPECT_FALSE(FitsAnyArea({1700, 10, 540, 960, false}, two)) << "across both";
    EXPECT_FALSE(FitsAnyArea({100, -96, 540, 960, false}, two)) << "its top off the screen";
    EXPECT_FALSE(FitsAnyArea({100, 50, 0, 960, false}, two));
    EXPECT_FALSE(FitsAnyArea({100, 50, 540, 960, false}, {})) << "no display";
}

TEST(DesktopWindowDriver, ADriverThatShowsNothingIsNoDisplayUnlessAskedFor) {
    // With no display to reach, SDL starts its offscreen driver by itself.
    unsetenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    {
        DesktopPlatform platform;
        EXPECT_EQ(platform.Open({}), DesktopPlatform::OpenResult::NoDisplay);
    }
    if (display) setenv("DISPLAY", kept.c_str(), 1);
}
