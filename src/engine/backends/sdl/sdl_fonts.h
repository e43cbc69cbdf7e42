#pragma once

#include <array>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/object/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// The DejaVu fonts through SDL_ttf. Text is measured at one base size and scaled, so layout and
// best-fit sizing give the same result whatever size a backend rasterises at. Each face is opened
// once per pixel size it is drawn at (the most recently used ones are kept): changing the size of
// one open face would throw its glyphs away and read them from the file again. The files are mapped
// into memory once, so that the faces read their tables and glyphs without a system call.
class SdlFonts final : public FontService {
public:
    // The Debian package's folder; a setting or DRAVIK_FONT_DIR can point elsewhere.
    static constexpr const char* DEFAULT_FOLDER = "/usr/share/fonts/truetype/dejavu";

    SdlFonts() = default;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;
    ~SdlFonts() override;

    // Opens the three faces; false (with an error in the log) when one is missing.
    bool Load(const std::string& folder);

    float Measure(std::string_view text, FontFace face, float size) const override;
    float LineHeight(FontFace face, float size) const override;

    // The face at a pixel size, for rasterising.
    TTF_Font* Font(FontFace face, int pixelSize) const;

private:
    static constexpr int BASE_SIZE = 100;
    // Faces at other sizes kept open at most: a screen draws its text at a handful of sizes, and
    // each face open costs a quarter of a megabyte.
    static constexpr std::size_t MOST_SIZES = 8;
    struct Sized {
        TTF_Font* font;
        long lastUsed;
    };
    struct Mapped {
        void* data = nullptr;
        std::size_t size = 0;
    };
    TTF_Font* Open(FontFace face, int pixelSize) const;

    std::array<Mapped, 3> files_{};
    std::array<TTF_Font*, 3> fonts_{};
    mutable std::map<std::pair<int, int>, Sized> sized_;
    mutable long uses_ = 0;
    std::array<float, 3> lineSkip_{};
    mutable std::array<std::unordered_map<std::string, float>, 3> widths_;
};

}  // namespace Engine
