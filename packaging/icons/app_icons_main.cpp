// dravik-icons OUTDIR SIZE...: writes the game's icon as OUTDIR/SIZE.png for each size, for the
// desktop's icon theme and the browser build's web app manifest.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/media/art/app_icon_art.h"
#include "engine/platform/picture/picture_codec.h"

namespace {

constexpr int kMaxSize = 1024;

bool WriteIcon(const std::filesystem::path& folder, int size) {
    const std::vector<std::uint8_t> png = Engine::EncodePng(Engine::Art::PaintAppIcon(size));
    const std::filesystem::path file = folder / (std::to_string(size) + ".png");
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // An empty encoding counts as a failure too. The flush pushes the buffered bytes out here,
    // because an error met later in the destructor would go unnoticed.
    if (png.empty() || !out.flush()) {
        std::cerr << "dravik-icons: cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's name counts as an argument, so 3 means a folder and at least one size. A wrong
    // command line exits with 2, a failure to write with 1.
    if (argc < 3) {
        std::cerr << "usage: dravik-icons OUTDIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "dravik-icons: cannot create " << folder.string() << ": " << error.message() << '\n';
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), size);
        // from_chars stops at the first character that is no digit: "64px" yields 64 with the end
        // short of the text, so the end is compared as well. Sizes are checked as they are
        // reached, and icons written before a bad one stay.
        if (failure != std::errc() || end != text.data() + text.size() || size < 1 || size > kMaxSize) {
            std::cerr << "dravik-icons: the size " << text << " is not a number from 1 to " << kMaxSize << '\n';
            return 2;
        }
        if (!WriteIcon(folder, size)) return 1;
    }
    return 0;
}
