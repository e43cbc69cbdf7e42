// Writes the seed pictures of the picture fuzzer into a folder: PNG and JPEG files of a few sizes
// and qualities, which the fuzzer turns into damaged and hostile ones.
//
//   dravik_picture_seeds FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>

#include "engine/base/bitmap.h"
#include "engine/platform/picture/picture_codec.h"

namespace {

// Builds small synthetic pictures in memory and encodes each one three times: once as PNG and as
// JPEG at qualities 10 and 90. With four sizes a run leaves twelve files, such as seed0.png,
// seed0-q10.jpg and seed0-q90.jpg. The pixels depend only on position and size, so the source
// pictures are the same on every run.
Engine::Bitmap Pattern(int width, int height, int alpha) {
    Engine::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = bitmap.Pixel(x, y);
            // The casts keep the low eight bits, so values wrap: x = 20, y = 0 gives 260, stored
            // as 4.
            p[0] = static_cast<std::uint8_t>(x * 13 + y);
            p[1] = static_cast<std::uint8_t>(y * 29);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 7);
            // A negative alpha asks for a ramp from left to right: at width 17 it runs from 0 to
            // 16 * 255 / 17 = 240.
            p[3] = static_cast<std::uint8_t>(alpha < 0 ? x * 255 / width : alpha);
        }
    return bitmap;
}

void Save(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, which flushes the bytes.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dravik_picture_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const struct {
        int width, height, alpha;
    } sizes[] = {{1, 1, 255}, {8, 8, 255}, {17, 9, -1}, {33, 20, 128}};
    int n = 0;
    for (const auto& size : sizes) {
        const Engine::Bitmap picture = Pattern(size.width, size.height, size.alpha);
        Save(folder / ("seed" + std::to_string(n) + ".png"), Engine::EncodePng(picture));
        for (int quality : {10, 90}) {
            std::vector<std::uint8_t> jpeg;
            // The encoder hands over its output in pieces, so the callback appends each one to the
            // vector passed as context. JPEG stores no alpha, so only the PNG keeps it.
            stbi_write_jpg_to_func(
                [](void* context, void* data, int length) {
                    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
                    out->insert(out->end(), static_cast<std::uint8_t*>(data),
                                static_cast<std::uint8_t*>(data) + length);
                },
                &jpeg, picture.width, picture.height, 4, picture.rgba.data(), quality);
            Save(folder / ("seed" + std::to_string(n) + "-q" + std::to_string(quality) + ".jpg"), jpeg);
        }
        ++n;
    }
    return 0;
}
