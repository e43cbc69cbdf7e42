/*
 * Encodes a bitmap as PNG in memory and writes it out in one go.
 */
#include "engine/media/art/preview/preview_files.h"

#include <fstream>
#include <iostream>

#include "engine/platform/picture/picture_codec.h"

namespace Engine::Art::Preview {

bool WritePng(const std::filesystem::path& folder, const std::string& name, const Bitmap& bitmap) {
    const std::vector<std::uint8_t> png = EncodePng(bitmap);
    const std::filesystem::path file = folder / (name + ".png");
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // An empty result counts as a failure of its own, since writing zero bytes leaves the stream
    // good; a failed open or write shows in the stream state.
    if (png.empty() || !out) {
        std::cerr << "cannot write " << file << "\n";
        return false;
    }
    return true;
}

}  // namespace Engine::Art::Preview
