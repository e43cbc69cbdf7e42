/*
 * Answers text measurements for layout from numbers the page's canvas gives at BASE_SIZE. The
 * constructor reads ascent and descent once per face, Measure asks the page for a width only on a
 * cache miss, and each answer is scaled linearly by size / BASE_SIZE.
 */
#include "engine/backends/web/canvas_fonts.h"

#include "engine/backends/web/js_imports.h"

namespace Engine {
namespace {

// Width caches are dropped when they grow this large (changing clocks would fill them forever).
constexpr std::size_t MAX_CACHED_WIDTHS = 4096;

std::size_t Index(FontFace face) {
    return static_cast<std::size_t>(face);
}

}  // namespace

CanvasFonts::CanvasFonts() {
    for (std::size_t i = 0; i < ascent_.size(); ++i)
        dravik_canvas_font_metrics(static_cast<int>(i), &ascent_[i], &descent_[i]);
}

float CanvasFonts::Measure(std::string_view text, FontFace face, float size) const {
    auto& cache = widths_[Index(face)];
    const std::string key(text);
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() >= MAX_CACHED_WIDTHS) cache.clear();
        found = cache.emplace(key, dravik_canvas_measure(key.c_str(), static_cast<int>(Index(face)))).first;
    }
    // A width of 250 at the base size of 100 gives 60 at size 24.
    return found->second * size / BASE_SIZE;
}

float CanvasFonts::LineHeight(FontFace face, float size) const {
    return (ascent_[Index(face)] + descent_[Index(face)]) * size / BASE_SIZE;
}

float CanvasFonts::Ascent(FontFace face, float size) const {
    return ascent_[Index(face)] * size / BASE_SIZE;
}

}  // namespace Engine
