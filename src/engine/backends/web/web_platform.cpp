#include "engine/backends/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/backends/web/canvas_fonts.h"
#include "engine/backends/web/canvas_renderer.h"
#include "engine/backends/web/js_imports.h"
#include "engine/base/device.h"
#include "engine/object/world.h"
#include "engine/platform/storage/data_folder.h"

namespace Engine {
namespace {

// A longer gap (a hidden tab gets no frames) counts as one short frame.
constexpr float LONGEST_FRAME = 0.1f;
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

void WebPlatform::Open() {
    fonts_ = std::make_unique<CanvasFonts>();
    FontService::SetCurrent(fonts_.get());
    painter_ = std::make_unique<CanvasRenderer>(*fonts_);
    DataFolder::SetChangeObserver([this] { storageChanged_ = true; });
    dravik_page_listen();
}

float WebPlatform::PixelsPerUnit(Vector2 canvas) const {
    return std::min(width_ / canvas.x, height_ / canvas.y);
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

void WebPlatform::Frame() {
    const double now = emscripten_get_now();
    const float dt = std::min(LONGEST_FRAME, static_cast<float>((now - lastFrame_) / 1000.0));
    lastFrame_ = now;
    world_->Frame(dt);
    const bool painted = Present();
    FlushStorageIfChanged();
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
    painter_->BeginFrame(world_->referenceSize, width_, height_);
    current_.Replay(*painter_);
    painter_->EndFrame();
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
    const Vector2 point = painter_->OutputToCanvas(x, y);
    if (kind == 0)
        world_->QueueInput(PointerDown{point});
    else if (kind == 1)
        world_->QueueInput(PointerMove{point});
    else
        world_->QueueInput(PointerUp{point});
}

void WebPlatform::Key(int code) {
    if (world_ && code >= static_cast<int>(KeyCode::Escape) && code <= static_cast<int>(KeyCode::Tab))
        world_->QueueInput(KeyDown{static_cast<KeyCode>(code)});
}

void WebPlatform::Text(std::string utf8) {
    if (world_) world_->QueueInput(TextInput{std::move(utf8)});
}

void WebPlatform::Focus(bool hasFocus) {
    if (!world_) return;
    world_->SendFocus(hasFocus);
    // A hidden page may get no frame before it is closed: what losing the focus saved goes now.
    FlushStorageIfChanged();
}

void WebPlatform::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Device::Current().SetScreenSize(width_, height_);
    repaint_ = true;
}

}  // namespace Engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void dravik_web_pointer(int kind, float x, float y) {
    if (auto* platform = Engine::WebPlatform::Active()) platform->Pointer(kind, x, y);
}

EMSCRIPTEN_KEEPALIVE void dravik_web_key(int code) {
    if (auto* platform = Engine::WebPlatform::Active()) platform->Key(code);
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
