/*
 * Maps three font files into memory and opens each at the base size, from which Measure and
 * LineHeight scale linearly. Font opens other sizes from the same mapping on demand and evicts the
 * least recently used. Load has to succeed first, as the rest relies on the arrays it fills.
 */
#include "engine/backends/sdl/sdl_fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "engine/base/log.h"

namespace Engine {
namespace {

// The order has to follow FontFace's values, because they serve as positions here.
constexpr std::array<const char*, 3> FILES = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                              "DejaVuSansMono-Bold.ttf"};
// Width caches are dropped when they grow this large (changing clocks would fill them forever).
constexpr std::size_t MAX_CACHED_WIDTHS = 4096;

std::size_t Index(FontFace face) {
    return static_cast<std::size_t>(face);
}

}  // namespace

// Fonts close before the files are unmapped, since an open face still reads from that memory.
SdlFonts::~SdlFonts() {
    for (TTF_Font* font : fonts_)
        if (font) TTF_CloseFont(font);
    for (auto& [key, sized] : sized_)
        TTF_CloseFont(sized.font);
    for (const Mapped& file : files_)
        if (file.data) munmap(file.data, file.size);
}

TTF_Font* SdlFonts::Open(FontFace face, int pixelSize) const {
    const Mapped& file = files_[Index(face)];
    // The 1 lets SDL_ttf free the SDL_RWops with the font; the mapped bytes stay owned by files_.
    return TTF_OpenFontRW(SDL_RWFromConstMem(file.data, static_cast<int>(file.size)), 1, pixelSize);
}

bool SdlFonts::Load(const std::string& folder) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
        return false;
    }
    for (std::size_t i = 0; i < FILES.size(); ++i) {
        const std::string path = folder + "/" + FILES[i];
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        // An empty file is turned away here, as mmap refuses a length of zero.
        if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0) {
            void* data = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) files_[i] = {data, static_cast<std::size_t>(info.st_size)};
        }
        // The mapping outlives the descriptor.
        if (fd >= 0) close(fd);
        if (!files_[i].data) {
            Log::Error("Cannot open the font " + path);
            return false;
        }
        fonts_[i] = Open(static_cast<FontFace>(i), BASE_SIZE);
        if (!fonts_[i]) {
            Log::Error("Cannot open the font " + path + ": " + TTF_GetError());
            return false;
        }
        lineSkip_[i] = static_cast<float>(TTF_FontLineSkip(fonts_[i]));
    }
    return true;
}

TTF_Font* SdlFonts::Font(FontFace face, int pixelSize) const {
    if (pixelSize == BASE_SIZE) return fonts_[Index(face)];
    const std::pair<int, int> key{static_cast<int>(face), pixelSize};
    auto found = sized_.find(key);
    if (found == sized_.end()) {
        // The limit counts all faces together: with eight entries held, a ninth pair of face and
        // size closes the one used longest ago, so a returned pointer holds only until a later
        // call evicts it.
        if (sized_.size() >= MOST_SIZES) {
            const auto oldest = std::min_element(sized_.begin(), sized_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
            TTF_CloseFont(oldest->second.font);
            sized_.erase(oldest);
        }
        TTF_Font* font = Open(face, pixelSize);
        if (!font) return nullptr;
        found = sized_.emplace(key, Sized{font, 0}).first;
    }
    found->second.lastUsed = ++uses_;
    return found->second.font;
}

float SdlFonts::Measure(std::string_view text, FontFace face, float size) const {
    auto& cache = widths_[Index(face)];
    const std::string key(text);
    auto found = cache.find(key);
    if (found == cache.end()) {
        int width = 0;
        if (TTF_Font* font = Font(face, BASE_SIZE)) TTF_SizeUTF8(font, key.c_str(), &width, nullptr);
        // Clearing before the insert keeps the new entry, and with it `found`, valid.
        if (cache.size() >= MAX_CACHED_WIDTHS) cache.clear();
        found = cache.emplace(key, static_cast<float>(width)).first;
    }
    // A text 250 wide at base size 100 measures 250 * 40 / 100 = 100 at size 40.
    return found->second * size / BASE_SIZE;
}

float SdlFonts::LineHeight(FontFace face, float size) const {
    return lineSkip_[Index(face)] * size / BASE_SIZE;
}

}  // namespace Engine
