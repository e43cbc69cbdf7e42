#include "engine/backends/sdl/desktop_platform.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string_view>

#include "engine/backends/sdl/sdl_fonts.h"
#include "engine/backends/sdl/sdl_renderer.h"
#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/object/draw_list.h"
#include "engine/object/world.h"

namespace Engine {
namespace {

// Set by SIGTERM and SIGINT. The libraries started after SDL (sound, graphics drivers) may take
// SDL's own handlers away, so the loop keeps its own.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) {
    stopSignal = 1;
}
// The display's refresh rate when SDL cannot tell it.
constexpr int FALLBACK_REFRESH_HZ = 60;
// A frame that comes later than planned by more than this (the machine stalled) counts as this much
// later, so that animations do not jump.
constexpr float LONGEST_LATE = 0.1f;
// The longest sleep: services polled at the start of a frame (the ad network's loads, reminders
// that come due) and the stop signal are looked at this often at least.
constexpr double LONGEST_SLEEP = 1.0;
// Routines that wait for the next frame (polling for something) need frames but rarely change the
// screen. After this many frames that drew nothing new and moved nothing, they come every
// QUIET_FRAME instead; input still wakes the loop at once.
constexpr int FRAMES_BEFORE_QUIET = 30;
constexpr float QUIET_FRAME = 0.05f;

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

KeyCode KeyFrom(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            if (key >= SDLK_0 && key <= SDLK_9) return DigitKey(key - SDLK_0);
            if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return DigitKey(key - SDLK_KP_1 + 1);
            if (key == SDLK_KP_0) return KeyCode::Digit0;
            return KeyCode::None;
    }
}

// Whether the machine has a graphics device. Without one, SDL's OpenGL renderer runs on a software
// emulation of OpenGL, which starts slower and takes more memory than SDL's own software renderer.
bool HasGraphicsDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("card", 0) == 0) return true;
    return false;
}

// The part of the window's display that panels and docks leave free, or the whole display.
std::vector<DisplayArea> UsableAreas() {
    std::vector<DisplayArea> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

// SDL's video, started by the display check for the window that follows: starting it a second time
// cost the start-up a third of its time.
bool videoStartedByCheck = false;

// Whether the window is painted by the software renderer: asked for, or without a graphics device.
// It then draws into the window's own surface, not through an OpenGL emulation of it (which would
// start a driver with its threads and memory); SDL chooses the window's surface as its video
// starts, so this comes first.
bool ChooseSoftware(bool asked) {
    const bool software = asked || !HasGraphicsDevice();
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return software;
}

// The driver SDL started shows nothing a person could see.
bool DrawsNowhere(std::string_view driver) {
    return driver.empty() || driver == "offscreen" || driver == "dummy";
}

}  // namespace

WindowGeometry DefaultWindowGeometry(Vector2 canvas, const DisplayArea& usable) {
    constexpr float SHARE = 0.9f;
    float height = std::min(SHARE * static_cast<float>(usable.height), canvas.y);
    float width = height * canvas.x / canvas.y;
    if (const float widest = SHARE * static_cast<float>(usable.width); width > widest) {
        width = widest;
        height = width * canvas.y / canvas.x;
    }
    WindowGeometry g;
    g.width = std::max(1, static_cast<int>(std::lround(width)));
    g.height = std::max(1, static_cast<int>(std::lround(height)));
    g.x = usable.x + (usable.width - g.width) / 2;
    g.y = usable.y + (usable.height - g.height) / 2;
    return g;
}

bool FitsAnyArea(const WindowGeometry& g, const std::vector<DisplayArea>& usable) {
    if (g.width <= 0 || g.height <= 0) return false;
    return std::any_of(usable.begin(), usable.end(), [&g](const DisplayArea& a) {
        return g.x >= a.x && g.y >= a.y && g.x + g.width <= a.x + a.width && g.y + g.height <= a.y + a.height;
    });
}

struct DesktopPlatform::State {
    DrawList current, previous;
    bool repaint = true;
    bool quit = false;
    // The window's place when it last was a window (full screen returns there).
    WindowGeometry windowed;
    bool fullScreen = false;
};

DesktopPlatform::DesktopPlatform() : state_(std::make_unique<State>()) {}

DesktopPlatform::~DesktopPlatform() {
    painter_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopPlatform::DisplayAvailable(bool software) {
    ChooseSoftware(software);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back to drivers that draw nowhere a person could see.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool shows = !DrawsNowhere(driver);
    if (shows)
        videoStartedByCheck = true;
    else
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

DesktopPlatform::OpenResult DesktopPlatform::Open(const DesktopOptions& options) {
    options_ = options;
    options_.software = ChooseSoftware(options.software);
    // The platform takes over the video the display check started, and quits it when it goes.
    const bool started = videoStartedByCheck || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    videoStartedByCheck = false;
    if (!started) {
        Log::Error(std::string("No display: ") + SDL_GetError());
        return OpenResult::NoDisplay;
    }
    // When the display does not answer, SDL starts a driver that draws into memory instead, and says
    // nothing; only a driver asked for by name (the tests' offscreen one) may be such a driver.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (DrawsNowhere(driver) && (asked == nullptr || driver != asked)) {
        Log::Error("No display: only SDL's " + std::string(driver) + " video driver started, which shows nothing");
        return OpenResult::NoDisplay;
    }
    const std::vector<DisplayArea> areas = UsableAreas();
    WindowGeometry& g = state_->windowed;
    if (options.remembered && FitsAnyArea(*options.remembered, areas))
        g = *options.remembered;
    else
        g = DefaultWindowGeometry(options.canvas, areas.empty() ? DisplayArea{0, 0, 540, 960} : areas.front());
    state_->fullScreen = options.remembered && options.remembered->fullScreen;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (state_->fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), g.x, g.y, g.width, g.height, flags);
    if (!window_) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return OpenResult::Failed;
    }
    if (!options.icon.Empty()) {
        // SDL copies the pixels; the surface only borrows them for the call.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(options.icon.rgba.data()), options.icon.width, options.icon.height, 32,
            options.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon) SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    if (!options_.software)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
        return OpenResult::Failed;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Renderer: ") + info.name);
    fonts_ = std::make_unique<SdlFonts>();
    if (!fonts_->Load(options.fontFolder.empty() ? SdlFonts::DEFAULT_FOLDER : options.fontFolder))
        return OpenResult::Failed;
    FontService::SetCurrent(fonts_.get());
    painter_ = std::make_unique<SdlRenderer>(renderer_, *fonts_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Device::Current().SetScreenSize(w, h);
    SDL_StartTextInput();
    return OpenResult::Opened;
}

WindowGeometry DesktopPlatform::Geometry() const {
    WindowGeometry g = state_->windowed;
    g.fullScreen = state_->fullScreen;
    return g;
}

void DesktopPlatform::ToggleFullScreen() {
    const bool full = !state_->fullScreen;
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
        return;
    }
    state_->fullScreen = full;
    state_->repaint = true;
    // Back where it was, whatever the window manager makes of the change.
    if (!full) {
        const WindowGeometry& g = state_->windowed;
        SDL_SetWindowSize(window_, g.width, g.height);
        SDL_SetWindowPosition(window_, g.x, g.y);
    }
}

Bitmap DesktopPlatform::Capture() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Bitmap picture(w, h);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), w * 4);
    return picture;
}

bool DesktopPlatform::HandleEvents(World& world, unsigned waitMs, const std::function<void()>& beforeInput) {
    SDL_Event event;
    bool any = false;
    // The event the wait ends with is handled here, not pushed back: SDL ends each poll with a
    // sentinel event, and pushing that back would end every later wait at once.
    bool have =
        waitMs > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(waitMs)) != 0 : SDL_PollEvent(&event) != 0;
    if (have) beforeInput();
    for (; have; have = SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_POLLSENTINEL) continue;
        any = true;
        switch (event.type) {
            case SDL_QUIT:
                state_->quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    world.QueueInput(PointerDown{painter_->OutputToCanvas(
                        static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    world.QueueInput(PointerUp{painter_->OutputToCanvas(static_cast<float>(event.button.x),
                                                                        static_cast<float>(event.button.y))});
                break;
            case SDL_MOUSEMOTION:
                world.QueueInput(PointerMove{painter_->OutputToCanvas(static_cast<float>(event.motion.x),
                                                                      static_cast<float>(event.motion.y))});
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
                    ToggleFullScreen();
                else if (KeyCode key = KeyFrom(event.key.keysym.sym); key != KeyCode::None)
                    world.QueueInput(KeyDown{key, (event.key.keysym.mod & KMOD_SHIFT) != 0});
                break;
            case SDL_TEXTINPUT:
                world.QueueInput(TextInput{event.text.text});
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    world.SendFocus(true);
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    world.SendFocus(false);
                if ((event.window.event == SDL_WINDOWEVENT_MOVED ||
                     event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
                    !state_->fullScreen) {
                    WindowGeometry& g = state_->windowed;
                    SDL_GetWindowPosition(window_, &g.x, &g.y);
                    SDL_GetWindowSize(window_, &g.width, &g.height);
                }
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(renderer_, &w, &h);
                    Device::Current().SetScreenSize(w, h);
                    state_->repaint = true;
                }
                break;
            default:
                break;
        }
    }
    return any;
}

bool DesktopPlatform::Present(World& world) {
    State& s = *state_;
    s.current.Reset();
    world.Draw(s.current);
    if (!s.repaint && s.current == s.previous) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Only what changed is painted over a picture the window keeps.
    painter_->Paint(s.current, &s.previous, s.repaint, world.referenceSize, w, h);
    SDL_RenderPresent(renderer_);
    std::swap(s.current, s.previous);
    s.repaint = false;
    return true;
}

double DesktopPlatform::FramePeriod() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : FALLBACK_REFRESH_HZ;
    return 1.0 / hz;
}

void DesktopPlatform::Run(World& world, const std::function<void()>& firstFrame) {
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    // Presents never come faster than the display refreshes: SDL's software renderer reports vsync
    // but does not wait for it.
    const double period = FramePeriod();
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true;
    int unchangedFrames = 0;
    const auto frame = [&](double planned) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = Seconds(now - last);
        last = now;
        world.Frame(static_cast<float>(std::min(elapsed, planned + LONGEST_LATE)));
        const bool presented = Present(world);
        unchangedFrames = presented || world.IsAnimating() ? 0 : unchangedFrames + 1;
        if (first && firstFrame) firstFrame();
        first = false;
    };
    const auto sinceLast = [&last] { return Seconds(SDL_GetPerformanceCounter() - last); };
    const auto stopping = [this] {
        return state_->quit || stopSignal || Device::Current().IsQuitRequested();
    };
    while (!stopping()) {
        // Seconds after the last frame's start at which the next one is due.
        double due = 0;
        if (!first) {
            due = std::min<double>(world.SecondsUntilNextFrame(), LONGEST_SLEEP);
            if (due == 0 && !world.IsAnimating() && unchangedFrames >= FRAMES_BEFORE_QUIET) due = QUIET_FRAME;
            // A scene that loads is real work: the sooner it is done the sooner the player can play.
            if (!world.scenes().Loading()) due = std::max(due, period);
        }
        if (const double pace = std::min(due, period) - sinceLast(); pace > 0)
            SDL_Delay(static_cast<Uint32>(pace * 1000));
        // Beyond the pace, input ends the wait early. Input after a long sleep is handled in a frame
        // of its own, after one that lets the time slept pass: what counts time (the clocks) charges
        // it before the input changes anything.
        const auto catchUp = [&] {
            if (sinceLast() > 2 * period) frame(due);
        };
        const double rest = due - sinceLast();
        HandleEvents(world, rest > 0 ? static_cast<unsigned>(std::ceil(rest * 1000)) : 0, catchUp);
        if (stopping()) break;
        frame(due);
    }
    // Closing the window takes the app away as a phone does when it sends it to the background:
    // the app hears of the lost focus first (and saves a running game), then it quits.
    world.SendFocus(false);
    world.Quit();
}

}  // namespace Engine
