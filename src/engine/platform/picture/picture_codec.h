#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/bitmap.h"

namespace Engine {

// Pictures larger than this on either side are refused before any pixel is decoded: a downloaded
// picture (a promotion banner, an avatar) never needs more, and a hostile header could otherwise ask
// for gigabytes.
inline constexpr int kMaxPictureSide = 4096;

enum class PictureKind { Png, Jpeg, Other };
// The kind by the bytes' signature; only PNG and JPEG are ever decoded.
PictureKind SniffPicture(std::span<const std::uint8_t> bytes);

// Decodes PNG or JPEG bytes into straight RGBA8 with libpng and libjpeg-turbo (the desktop and
// headless builds; the browser decodes with its own decoder, see PictureDecoder). Empty, truncated,
// corrupt or oversized data gives nothing, with a warning in the log that says why.
std::optional<Bitmap> DecodePicture(std::span<const std::uint8_t> bytes);

// Encodes a picture as PNG; an empty or inconsistent bitmap gives no bytes.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);

}  // namespace Engine
