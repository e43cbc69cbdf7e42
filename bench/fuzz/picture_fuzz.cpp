// A libFuzzer target: the desktop's picture decoder (libpng and libjpeg-turbo behind DecodePicture),
// which reads promotion pictures and leaderboard photos from the network. Built with clang and the
// sanitizers by bench/fuzz_pictures.sh.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/base/log.h"
#include "engine/platform/picture/picture_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const auto picture = Engine::DecodePicture(std::span(data, size));
    // A decoded picture is within the limits and has every pixel.
    if (picture && (picture->width < 1 || picture->height < 1 || picture->width > Engine::kMaxPictureSide ||
                    picture->height > Engine::kMaxPictureSide ||
                    picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4))
        __builtin_trap();
    return 0;
}
