// The browser build's decoder until its platform installs the browser's own.

#include "engine/base/log.h"
#include "engine/platform/picture/picture_decoder.h"

namespace Engine {
namespace {

class NoPictureDecoder final : public PictureDecoder {
public:
    Task<std::optional<Bitmap>> Decode(std::vector<std::uint8_t>) override {
        Log::Warning("Picture not decoded: no decoder is installed");
        return Task<std::optional<Bitmap>>::FromResult(std::nullopt);
    }
};

}  // namespace

std::unique_ptr<PictureDecoder> MakeBuildPictureDecoder() {
    return std::make_unique<NoPictureDecoder>();
}

}  // namespace Engine
