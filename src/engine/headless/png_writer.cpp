/*
 * Encodes a bitmap as PNG in memory, with the stb writer appending its output to a byte vector.
 */
#include "engine/headless/png_writer.h"

// Kept static so that it cannot clash with another translation unit's copy of the writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

std::vector<std::uint8_t> WritePng(const Bitmap& bitmap) {
    std::vector<std::uint8_t> bytes;
    // An empty bitmap gives an empty vector, so callers can get no bytes at all.
    if (bitmap.Empty()) return bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // stb takes a plain function pointer, so the lambda captures nothing and reaches the
            // vector through the context.
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* begin = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), begin, begin + size);
        },
        &bytes, bitmap.width, bitmap.height, 4, bitmap.rgba.data(), bitmap.width * 4);
    return bytes;
}

}  // namespace Engine
