#include "engine/backends/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>

#include "engine/backends/web/canvas_fonts.h"
#include "engine/backends/web/canvas_renderer.h"
#include "engine/backends/web/js_imports.h"
#include "engine/base/device.h"
#include "engine/object/world.h"
#include "engine/platform/storage/data_folder.h"

namespace Engine {
namespace {

// A frame that comes later than planned by more than this (a hidden tab gets no frames) counts as
// this much later.
constexpr double LONGEST_LATE = 0.1;
// The browser's frames come this often at most.
constexpr double FRAME_SECONDS = 1.0 / 60;
// The longest sleep: what the frame-start handlers poll is looked at this often at least.
constexpr double LONGEST_SLEEP = 1.0;
// As on the desktop: routines that poll every frame get a frame every QUIET_FRAME once this many
// frames changed nothing.
constexpr int FRAMES_BEFORE_QUIET = 30;
constexpr double QUIET_FRAME = 0.05;
constexpr std::size_t MAX_COSTS = 3600;

WebPlatform* active = nullptr;

}  // namespace

WebPlatform::WebPlatform() {
    active = this;
}

WebPlatform::~WebPlatform() {
    emscripten_cancel_main_loop();
    DataFolder::SetChangeObserver({});
    FontService::SetCurrent(nullptr);
    if (active == this) active = nullptr;
}

WebPlatform* WebPlatform::Active() {
    return active;
}

void WebPlatform::WakeActive() {
    if (active) active->Wake();
}

void WebPlatform::Open() {
    fonts_ = std::make_unique<CanvasFonts>();
    FontService::SetCurrent(fonts_.get());
    painter_ = std::make_unique<CanvasRenderer>(*fonts_);
    DataFolder::SetChangeObserver([this] {
        storageChanged_ = true;
        // Written back at the end of a frame: one comes soon even if the loop slept.
        Wake();
    });
    dravik_page_listen();
}

float WebPlatform::PixelsPerUnit(Vector2 canvas) const {
    return PixelsPerUnit(canvas, width_, height_);
}

float WebPlatform::PixelsPerUnit(Vector2 canvas, int width, int height) {
    return std::min(static_cast<float>(width) / canvas.x, static_cast<float>(height) / canvas.y);
}

std::pair<int, int> WebPlatform::DisplayPixels() {
    int width = 0, height = 0;
    dravik_page_display_pixels(&width, &height);
    return {width, height};
}

Vector2 WebPlatform::CanvasToOutput(Vector2 point) const {
    return painter_->CanvasToOutput(point);
}

void WebPlatform::Run(World& world, std::function<void()> firstFrame) {
    world_ = &world;
    firstFrame_ = std::move(firstFrame);
    lastFrame_ = emscripten_get_now();
    emscripten_set_main_loop_arg(&WebPlatform::FrameCallback, this, 0, false);
}

void WebPlatform::FrameCallback(void* platform) {
    static_cast<WebPlatform*>(platform)->Frame();
}

void WebPlatform::TimerCallback(void* platform) {
    auto* self = static_cast<WebPlatform*>(platform);
    self->timer_ = 0;
    self->Wake();
}

void WebPlatform::Sleep(double seconds) {
    sleeping_ = true;
    planned_ = seconds;
    emscripten_pause_main_loop();
    timer_ = emscripten_set_timeout(&WebPlatform::TimerCallback, seconds * 1000, this);
}

void WebPlatform::Wake() {
    if (!sleeping_) return;
    sleeping_ = false;
    if (timer_ != 0) emscripten_clear_timeout(timer_);
    timer_ = 0;
    emscripten_resume_main_loop();
}

void WebPlatform::CatchUp() {
    if (!sleeping_ || emscripten_get_now() - lastFrame_ < 2000 * FRAME_SECONDS) return;
    Wake();
    Frame();
}

void WebPlatform::Frame() {
    const double now = emscripten_get_now();
    const double elapsed = (now - lastFrame_) / 1000.0;
    lastFrame_ = now;
    world_->Frame(static_cast<float>(std::min(elapsed, std::max(planned_, FRAME_SECONDS) + LONGEST_LATE)));
    planned_ = 0;
    const bool painted = Present();
    FlushStorageIfChanged();
    unchangedFrames_ = painted || world_->IsAnimating() ? 0 : unchangedFrames_ + 1;
    double due = std::min<double>(world_->SecondsUntilNextFrame(), LONGEST_SLEEP);
    if (due == 0 && !world_->IsAnimating() && unchangedFrames_ >= FRAMES_BEFORE_QUIET) due = QUIET_FRAME;
    // Not while a scene loads: the sooner that is done, the sooner the player plays.
    if (due > FRAME_SECONDS && !world_->scenes().Loading() && !first_) Sleep(due);
    // Measurements keep a minute of frames at most.
    auto& costs = painted ? costs_.painted : costs_.unchanged;
    if (costs.size() < MAX_COSTS) costs.push_back(static_cast<float>(emscripten_get_now() - now));
    if (first_) {
        first_ = false;
        if (firstFrame_) firstFrame_();
        dravik_page_first_frame();
    }
}

bool WebPlatform::Present() {
    current_.Reset();
    world_->Draw(current_);
    if (!repaint_ && current_ == previous_) return false;
    painter_->Paint(current_, previous_, repaint_, world_->referenceSize, width_, height_);
    std::swap(current_, previous_);
    repaint_ = false;
    return true;
}

void WebPlatform::FlushStorageIfChanged() {
    if (!storageChanged_) return;
    storageChanged_ = false;
    dravik_page_flush_storage();
}

void WebPlatform::Pointer(int kind, float x, float y) {
    if (!world_) return;
    CatchUp();
    Wake();
    const Vector2 point = painter_->OutputToCanvas(x, y);
    if (kind == 0)
        world_->QueueInput(PointerDown{point});
    else if (kind == 1)
        world_->QueueInput(PointerMove{point});
    else
        world_->QueueInput(PointerUp{point});
}

void WebPlatform::Key(int code, bool shift) {
    if (!world_) return;
    CatchUp();
    Wake();
    if (code >= static_cast<int>(KeyCode::Escape) && code <= static_cast<int>(LAST_KEY))
        world_->QueueInput(KeyDown{static_cast<KeyCode>(code), shift});
}

void WebPlatform::Text(std::string utf8) {
    if (!world_) return;
    CatchUp();
    Wake();
    world_->QueueInput(TextInput{std::move(utf8)});
}

void WebPlatform::Focus(bool hasFocus) {
    if (!world_) return;
    Wake();
    world_->SendFocus(hasFocus);
    // A hidden page may get no frame before it is closed: what losing the focus saved goes now.
    FlushStorageIfChanged();
}

void WebPlatform::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Device::Current().SetScreenSize(width_, height_);
    repaint_ = true;
    Wake();
}

}  // namespace Engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void dravik_web_pointer(int kind, float x, float y) {
    if (auto* platform = Engine::WebPlatform::Active()) platform->Pointer(kind, x, y);
}

EMSCRIPTEN_KEEPALIVE void dravik_web_key(int code, int shift) {
    if (auto* platform = Engine::WebPlatform::Active()) platform->Key(code, shift != 0);
}

EMSCRIPTEN_KEEPALIVE void dravik_web_text(const char* utf8) {
    if (auto* platform = Engine::WebPlatform::Active()) platform->Text(utf8 ? utf8 : "");
}

EMSCRIPTEN_KEEPALIVE void dravik_web_focus(int hasFocus) {
    if (auto* platform = Engine::WebPlatform::Active()) platform->Focus(hasFocus != 0);
}

EMSCRIPTEN_KEEPALIVE void dravik_web_resize(int width, int height) {
    if (auto* platform = Engine::WebPlatform::Active()) platform->Resize(width, height);
}
}
