#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/bitmap.h"
#include "engine/object/task.h"

namespace Engine {

// Decodes pictures from outside (promotion pictures, leaderboard photos, their cached copies): PNG
// or JPEG bytes into straight RGBA8. Each build has its own: libpng and libjpeg-turbo on the desktop
// (the task is complete at once), the browser's own decoder in the browser build (complete a few
// frames later). Bytes that are not a picture, and pictures larger than kMaxPictureSide on a side,
// give nothing, with a warning in the log.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    virtual Task<std::optional<Bitmap>> Decode(std::vector<std::uint8_t> bytes) = 0;

    static PictureDecoder& Current();
    // Installs a decoder; null restores the build's own. Returns the previous one.
    static std::unique_ptr<PictureDecoder> SetCurrent(std::unique_ptr<PictureDecoder> decoder);
};

// The decoder a build starts with: the desktop's, or none in the browser build, whose platform
// installs its own (that one refuses every picture until then).
std::unique_ptr<PictureDecoder> MakeBuildPictureDecoder();

}  // namespace Engine
