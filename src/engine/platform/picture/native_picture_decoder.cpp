// The desktop's picture decoder: DecodePicture, at once.

#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/picture/picture_decoder.h"

namespace Engine {
namespace {

// Decoding runs to its end on the caller's thread before the task is made, so `bytes` outlives the
// span over it; a refused picture comes back as a finished task holding nullopt.
class NativePictureDecoder final : public PictureDecoder {
public:
    Task<std::optional<Bitmap>> Decode(std::vector<std::uint8_t> bytes) override {
        return Task<std::optional<Bitmap>>::FromResult(DecodePicture(bytes));
    }
};

}  // namespace

std::unique_ptr<PictureDecoder> MakeBuildPictureDecoder() {
    return std::make_unique<NativePictureDecoder>();
}

}  // namespace Engine
