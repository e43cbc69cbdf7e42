#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/renderer.h"

namespace Engine {

// Lines of a text broken to a width, and the size they were laid out at.
struct TextLayout {
    std::vector<std::string> lines;
    float fontSize = 0.0f;
    float lineHeight = 0.0f;
    float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Breaks at explicit line breaks and, with `wrap`, between words so that lines fit `width`; a word
// longer than the width keeps a line of its own.
TextLayout LayoutText(std::string_view text, FontFace face, float size, float width, bool wrap);

// The largest whole size from minSize to maxSize at which the wrapped text fits the box; minSize
// when none does.
TextLayout LayoutBestFit(std::string_view text, FontFace face, int minSize, int maxSize, Vector2 box,
                         bool wrap);

}  // namespace Engine
