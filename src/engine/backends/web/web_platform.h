#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/draw_list.h"
#include "engine/object/math.h"

namespace Engine {

class World;
class CanvasFonts;
class CanvasRenderer;

// The browser page: the canvas element filling the page, its pointer and keyboard events, the
// page's visibility and focus as the application's focus, and the browser's animation frames
// driving the world's frames. A frame is painted only where the picture changed. While nothing
// animates the loop stops asking for animation frames until the world's next timer is due or input,
// an answer or a call of the page comes. The data folder's changes are written to the browser's
// database at the end of the frame (or of the focus change) that made them.
class WebPlatform {
public:
    // The data folder: a folder of the browser's database, read back before the game starts.
    static constexpr const char* DATA_FOLDER = "/data";

    WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;
    ~WebPlatform();

    // Measures the fonts and starts listening to the page. The canvas element's size is known then.
    void Open();
    // Device pixels per reference unit for a canvas of that size, as the page is now.
    float PixelsPerUnit(Vector2 canvas) const;
    // The same on a screen of `width` x `height` device pixels.
    static float PixelsPerUnit(Vector2 canvas, int width, int height);
    // The whole display's size in device pixels, the largest the page can become.
    static std::pair<int, int> DisplayPixels();
    // A point of the reference canvas (y up) in device pixels of the canvas element, as last painted.
    Vector2 CanvasToOutput(Vector2 point) const;
    // Hands the world to the browser's animation frames and returns; `firstFrame` is called once,
    // right after the first frame was painted.
    void Run(World& world, std::function<void()> firstFrame);

    // What each frame since the previous call cost the main thread, in milliseconds: frames that
    // painted and frames whose picture had not changed (for the performance measurements).
    struct FrameCosts {
        std::vector<float> painted;
        std::vector<float> unchanged;
    };
    FrameCosts TakeFrameCosts() { return std::exchange(costs_, {}); }

    // The page's events.
    void Pointer(int kind, float x, float y);
    void Key(int code, bool shift);
    void Text(std::string utf8);
    void Focus(bool hasFocus);
    void Resize(int width, int height);

    // The one platform the page's events go to.
    static WebPlatform* Active();
    // Something from outside arrived (an answer, a call of the page): frames resume.
    static void WakeActive();

private:
    static void FrameCallback(void* platform);
    static void TimerCallback(void* platform);
    void Frame();
    // Stops the animation frames for `seconds`; Wake asks for them again at once.
    void Sleep(double seconds);
    void Wake();
    // Before input reaches a sleeping world: a frame that lets the time slept pass first, so that
    // what counts time (the clocks) charges it before the input changes anything.
    void CatchUp();
    // Paints when the picture changed; false when it did not.
    bool Present();
    void FlushStorageIfChanged();

    World* world_ = nullptr;
    std::unique_ptr<CanvasFonts> fonts_;
    std::unique_ptr<CanvasRenderer> painter_;
    DrawList current_, previous_;
    std::function<void()> firstFrame_;
    bool first_ = true;
    bool repaint_ = true;
    bool storageChanged_ = false;
    int width_ = 1;
    int height_ = 1;
    double lastFrame_ = 0;
    bool sleeping_ = false;
    long timer_ = 0;
    double planned_ = 0;  // seconds the loop slept for before the coming frame
    int unchangedFrames_ = 0;
    FrameCosts costs_;
};

}  // namespace Engine
