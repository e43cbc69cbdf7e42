/*
 * Tells PNG and JPEG data apart by their leading bytes, and turns RGBA pixels into PNG bytes in
 * memory: stb's writer hands its output to a callback that grows the result vector.
 */
#include "engine/platform/picture/picture_codec.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <iterator>

#include "engine/base/log.h"

namespace Engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

PictureKind SniffPicture(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin()))
        return PictureKind::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return PictureKind::Jpeg;
    return PictureKind::Other;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
    std::vector<std::uint8_t> out;
    // The writer reads height rows of width * 4 bytes, so a mismatch could run past the pixels: a
    // 2 x 3 bitmap must hold exactly 24 bytes.
    if (bitmap.Empty() || bitmap.rgba.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height * 4) {
        Log::Warning("Picture not encoded: the bitmap is empty or its pixels do not match its size");
        return out;
    }
    if (!stbi_write_png_to_func(AppendBytes, &out, bitmap.width, bitmap.height, 4, bitmap.rgba.data(),
                                bitmap.width * 4)) {
        Log::Warning("Picture not encoded: the PNG writer failed");
        // Drops whatever was appended before the failure, so the caller gets a whole file or
        // nothing.
        out.clear();
    }
    return out;
}

}  // namespace Engine
