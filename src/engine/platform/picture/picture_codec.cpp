#include "engine/platform/picture/picture_codec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/picture/jpeg_check.h"

namespace Engine {
namespace {

void Refuse(const std::string& why) {
    Log::Warning("Picture not decoded: " + why);
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<Bitmap> DecodePicture(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        Refuse("no data");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Refuse("more than 2 GiB of data");
        return std::nullopt;
    }
    if (!JpegHuffmanTablesFit(bytes)) {
        Refuse("corrupt JPEG (a Huffman table is too long)");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        Refuse(std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        Refuse("size " + std::to_string(width) + " x " + std::to_string(height) + " is too large");
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        Refuse(std::string("corrupt data (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    Bitmap bitmap(width, height);
    std::memcpy(bitmap.rgba.data(), pixels.get(), bitmap.rgba.size());
    return bitmap;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
    std::vector<std::uint8_t> out;
    if (bitmap.Empty() || bitmap.rgba.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height * 4) {
        Log::Warning("Picture not encoded: the bitmap is empty or its pixels do not match its size");
        return out;
    }
    if (!stbi_write_png_to_func(AppendBytes, &out, bitmap.width, bitmap.height, 4, bitmap.rgba.data(),
                                bitmap.width * 4)) {
        Log::Warning("Picture not encoded: the PNG writer failed");
        out.clear();
    }
    return out;
}

}  // namespace Engine
