#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "engine/object/renderer.h"

namespace Engine {

// Text measured by the page's canvas with the bundled web fonts, so that layout fits what the
// canvas draws. Widths are measured at one base size and scaled, as on the desktop.
class CanvasFonts final : public FontService {
public:
    static constexpr float BASE_SIZE = 100.0f;

    // Reads the faces' metrics; the fonts must be loaded.
    CanvasFonts();

    float Measure(std::string_view text, FontFace face, float size) const override;
    float LineHeight(FontFace face, float size) const override;
    // Distance from a line's top to its baseline.
    float Ascent(FontFace face, float size) const;

private:
    std::array<float, 3> ascent_{};
    std::array<float, 3> descent_{};
    mutable std::array<std::unordered_map<std::string, float>, 3> widths_;
};

}  // namespace Engine
