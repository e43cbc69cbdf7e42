#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/bitmap.h"
#include "engine/base/log.h"
#include "engine/object/draw_list.h"
#include "engine/object/math.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace Engine {

class World;
class SdlFonts;
class SdlRenderer;
class RecordingOutput;
class RecordingHttp;

// The test backend: a fixed clock of 1/60 s per frame, input injected by the caller, the desktop's
// painter on SDL's software renderer over a surface in memory (no display), and recorders for the
// sounds played, the log and the HTTP requests (the script runner records analytics events).
class HeadlessPlatform {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    struct LogLine {
        LogLevel level;
        std::string text;
    };

    HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
    ~HeadlessPlatform();

    // Installs the recorders and prepares a canvas-sized picture; false when the fonts are missing.
    bool Open(Vector2 canvas, const std::string& fontFolder = {});
    void Frame(World& world);
    // The screen becomes `width` x `height` pixels (a window resized, a phone turned): the canvas is
    // drawn into it, letterboxed.
    bool ResizeScreen(int width, int height);
    // Draws the world on the canvas picture, as the desktop would draw it: after the first time, only
    // where the picture changed since the last paint.
    void Paint(World& world);
    // Paints and returns the picture.
    Bitmap Capture(World& world);
    // Makes the next paint a whole one, as a window that was covered must be repainted.
    void Invalidate() { painted_ = false; }
    // Paints the world whole on a picture of its own, with nothing kept from earlier frames (no
    // picture, no cached copies): what the canvas must show after any sequence of paints.
    Bitmap CaptureAfresh(World& world) const;
    bool Screenshot(World& world, const std::string& path);

    RecordingOutput& Sounds() { return *sounds_; }
    RecordingHttp& Http() { return *http_; }
    // The log lines written since the previous call.
    std::vector<LogLine> TakeLog();

private:
    bool CreateSurface(int width, int height);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlRenderer> painter_;
    DrawList current_, previous_;
    bool painted_ = false;
    RecordingOutput* sounds_ = nullptr;
    RecordingHttp* http_ = nullptr;
    int logSink_ = 0;
    std::vector<LogLine> log_;
};

}  // namespace Engine
