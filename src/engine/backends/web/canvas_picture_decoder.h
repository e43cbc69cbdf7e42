#pragma once

#include <map>

#include "engine/platform/picture/picture_decoder.h"

namespace Engine {

// The browser's own decoder (createImageBitmap); the task completes when the page has the pixels,
// a few frames later. Only PNG and JPEG bytes are handed to it.
class CanvasPictureDecoder final : public PictureDecoder {
public:
    CanvasPictureDecoder();
    ~CanvasPictureDecoder() override;
    CanvasPictureDecoder(const CanvasPictureDecoder&) = delete;
    CanvasPictureDecoder& operator=(const CanvasPictureDecoder&) = delete;

    Task<std::optional<Bitmap>> Decode(std::vector<std::uint8_t> bytes) override;

    // The page's answer: the pixels, or null with the reason.
    void Decoded(int id, int width, int height, const std::uint8_t* rgba, const char* error);
    // The one decoder the page's answers go to.
    static CanvasPictureDecoder* Active();

private:
    std::map<int, TaskCompletionSource<std::optional<Bitmap>>> pending_;
    int nextId_ = 1;
};

}  // namespace Engine
