/*
 * Turns PNG or JPEG bytes into a bitmap by handing them to the page and waiting for its answer.
 * Decode files a completion source under a fresh id and returns its task; the exported function at
 * the end brings the page's answer to the active decoder, whose Decoded completes that task and
 * drops the entry. Refusals are logged and complete with no bitmap.
 */
#include "engine/backends/web/canvas_picture_decoder.h"

#include <cstring>
#include <emscripten/emscripten.h>
#include <string>

#include "engine/backends/web/js_imports.h"
#include "engine/backends/web/web_platform.h"
#include "engine/base/log.h"
#include "engine/platform/picture/picture_codec.h"

namespace Engine {
namespace {

CanvasPictureDecoder* active = nullptr;

std::optional<Bitmap> Refused(const std::string& why) {
    Log::Warning("Picture not decoded: " + why);
    return std::nullopt;
}

}  // namespace

CanvasPictureDecoder::CanvasPictureDecoder() {
    active = this;
}

CanvasPictureDecoder::~CanvasPictureDecoder() {
    if (active == this) active = nullptr;
}

CanvasPictureDecoder* CanvasPictureDecoder::Active() {
    return active;
}

Task<std::optional<Bitmap>> CanvasPictureDecoder::Decode(std::vector<std::uint8_t> bytes) {
    if (SniffPicture(bytes) == PictureKind::Other)
        return Task<std::optional<Bitmap>>::FromResult(Refused(bytes.empty() ? "no data" : "not a PNG or JPEG picture"));
    const int id = nextId_++;
    // The entry exists before the page is called, so an answer finds its id however early it
    // comes.
    Task<std::optional<Bitmap>> task = pending_[id].GetTask();
    dravik_picture_decode(id, bytes.data(), static_cast<int>(bytes.size()), kMaxPictureSide);
    return task;
}

void CanvasPictureDecoder::Decoded(int id, int width, int height, const std::uint8_t* rgba, const char* error) {
    const auto found = pending_.find(id);
    if (found == pending_.end()) return;
    if (rgba == nullptr) {
        found->second.SetResult(Refused(error ? error : "the browser could not decode it"));
    } else {
        Bitmap bitmap(width, height);
        // The length comes from the bitmap, not from the page, so the page's buffer must hold at
        // least width by height pixels.
        std::memcpy(bitmap.rgba.data(), rgba, bitmap.rgba.size());
        found->second.SetResult(std::optional<Bitmap>(std::move(bitmap)));
    }
    pending_.erase(found);
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void dravik_web_picture_done(int id, int width, int height, const std::uint8_t* rgba,
                                                             const char* error) {
    if (auto* decoder = Engine::CanvasPictureDecoder::Active()) decoder->Decoded(id, width, height, rgba, error);
    // The loop may be asleep: the picture's waiter resumes in the next frame.
    Engine::WebPlatform::WakeActive();
}
