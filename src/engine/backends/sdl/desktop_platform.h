#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bitmap.h"
#include "engine/object/math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class World;
class SdlFonts;
class SdlRenderer;

// Where the window is and how large, in the desktop's coordinates; `fullScreen` covers its display.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// A rectangle of a display, in the desktop's coordinates.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window a first start opens: the canvas's proportions at 90 % of the usable height (or width,
// for a wide canvas that would not fit), never larger than the canvas, centred on the usable area.
WindowGeometry DefaultWindowGeometry(Vector2 canvas, const DisplayArea& usable);
// A remembered window that still lies wholly inside one of the usable areas (displays come and go).
bool FitsAnyArea(const WindowGeometry& geometry, const std::vector<DisplayArea>& usable);

struct DesktopOptions {
    std::string title = "Dravik";
    // The window's icon, for window lists and task bars; none when empty.
    Bitmap icon;
    Vector2 canvas{1080, 1920};
    // Where the window was when it last closed; the window opens there if that still fits a display,
    // else as a first start opens it. The player may resize it: the canvas is letterboxed.
    std::optional<WindowGeometry> remembered;
    std::string fontFolder;
    // Draws with the software renderer even when a GPU renderer exists.
    bool software = false;
};

// The desktop window: SDL events in, the world's frames, drawing when the picture changed. Frames
// come at the display's rate at most (60 a second when it cannot be known) while something
// animates; otherwise the loop sleeps until input comes or the world's next timer is due. F11
// switches between the window and full screen.
class DesktopPlatform {
public:
    enum class OpenResult {
        Opened,
        // Only a video driver that shows nothing could start (SDL falls back to one silently).
        NoDisplay,
        // A display, but no window or drawing on it (logged).
        Failed,
    };

    DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;
    ~DesktopPlatform();

    OpenResult Open(const DesktopOptions& options);
    const SdlFonts& Fonts() const { return *fonts_; }
    // Runs until the window is closed or the application quits. `firstFrame` is called once, right
    // after the first frame was presented.
    void Run(World& world, const std::function<void()>& firstFrame = {});

    // The window's place as it should be remembered: while full screen, where the window returns to.
    WindowGeometry Geometry() const;
    // The picture last presented, as the window shows it.
    Bitmap Capture() const;

    // Whether a display can be opened at all; a window asking for the software renderer or not
    // (as DesktopOptions::software) follows. A display found is kept open for that window.
    static bool DisplayAvailable(bool software);

private:
    // Waits up to `waitMs` for the first event when `waitMs` is above zero; calls `beforeInput` once
    // events are there, before they reach the world. True when there were events.
    bool HandleEvents(World& world, unsigned waitMs, const std::function<void()>& beforeInput);
    void ToggleFullScreen();
    // Seconds between two refreshes of the window's display.
    double FramePeriod() const;
    // Paints and presents when the picture changed; false when it did not.
    bool Present(World& world);

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlRenderer> painter_;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Engine
