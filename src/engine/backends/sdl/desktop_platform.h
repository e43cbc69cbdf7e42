#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/bitmap.h"
#include "engine/object/math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class World;
class SdlFonts;
class SdlRenderer;

struct DesktopOptions {
    std::string title = "Dravik";
    // The window's icon, for window lists and task bars; none when empty.
    Bitmap icon;
    Vector2 canvas{1080, 1920};
    // The window's first size; the player may resize it, the canvas is letterboxed.
    int width = 540;
    int height = 960;
    std::string fontFolder;
    // Draws with the software renderer even when a GPU renderer exists.
    bool software = false;
};

// The desktop window: SDL events in, the world's frames, drawing when the picture changed. Frames
// come at the display's rate at most (60 a second when it cannot be known) while something
// animates; otherwise the loop sleeps until input comes or the world's next timer is due.
class DesktopPlatform {
public:
    DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;
    ~DesktopPlatform();

    // False (after an error in the log) when there is no display.
    bool Open(const DesktopOptions& options);
    const SdlFonts& Fonts() const { return *fonts_; }
    // Runs until the window is closed or the application quits. `firstFrame` is called once, right
    // after the first frame was presented.
    void Run(World& world, const std::function<void()>& firstFrame = {});

    // Whether a display can be opened at all.
    static bool DisplayAvailable();

private:
    // Waits up to `waitMs` for the first event when `waitMs` is above zero; calls `beforeInput` once
    // events are there, before they reach the world. True when there were events.
    bool HandleEvents(World& world, unsigned waitMs, const std::function<void()>& beforeInput);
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
