#include "engine/object/renderer.h"

namespace Engine {
namespace {

// The estimate used when no font is loaded: DejaVu Sans averages a little over half an em per
// character. It keeps layout code working in tests that never open a font.
class EstimatedFonts final : public FontService {
public:
    float Measure(std::string_view text, FontFace face, float size) const override {
        int characters = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++characters;
        return characters * size * (face == FontFace::Regular ? 0.55f : 0.6f);
    }
    float LineHeight(FontFace, float size) const override { return size * 1.17f; }
};

const EstimatedFonts estimated;
const FontService* current = &estimated;

}  // namespace

const FontService& FontService::Current() {
    return *current;
}

void FontService::SetCurrent(const FontService* service) {
    current = service ? service : &estimated;
}

}  // namespace Engine
