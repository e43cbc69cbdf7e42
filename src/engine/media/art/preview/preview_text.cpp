/*
 * Draws short labels with stb_truetype, one glyph at a time. `Load` keeps the raw bytes of the
 * font file, and each draw parses them again, measures the text, then turns every glyph into a
 * coverage mask that the canvas fills with the colour.
 */
#include "engine/media/art/preview/preview_text.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace Engine::Art::Preview {

// Empty data is the only sign of failure: a file that cannot be read or parsed leaves `data_`
// empty, also after an earlier successful load.
bool PreviewFont::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data_.empty() || !stbtt_InitFont(&info, data_.data(), 0)) data_.clear();
    return !data_.empty();
}

void PreviewFont::DrawCentered(Canvas& canvas, const std::string& text, Point center, float pixelHeight,
                               Color color) const {
    // Built afresh for each call because it points into `data_`; a stored one would dangle once
    // the bytes were replaced.
    stbtt_fontinfo info;
    if (data_.empty() || !stbtt_InitFont(&info, data_.data(), 0)) return;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float width = 0;
    for (char ch : text) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
        width += static_cast<float>(advance) * scale;
    }
    // Centre digits and capitals on their cap height rather than on the whole line.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1);
    // The box is in font units with y upwards, so half the height of H goes below the centre: 1400
    // units at scale 0.02 are 28 pixels, which puts the baseline 14 lower.
    const float baseline = center.y + static_cast<float>(y1) * scale / 2;
    float x = center.x - width / 2;
    for (char ch : text) {
        int w = 0, h = 0, ox = 0, oy = 0;
        // The fraction of x is rendered into the glyph and the whole part moves the mask, so
        // spacing stays even: x = 10.25 gives shift 0.25 and column 10. A space has no pixels, so
        // its loops do nothing and only the advance counts.
        const float shift = x - std::floor(x);
        unsigned char* glyph =
            stbtt_GetCodepointBitmapSubpixel(&info, scale, scale, shift, 0, ch, &w, &h, &ox, &oy);
        const int gx = static_cast<int>(std::floor(x)) + ox;
        const int gy = static_cast<int>(std::lround(baseline)) + oy;
        Mask mask(IntRect{gx, gy, gx + w, gy + h});
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                mask.Row(gy + row)[col] = glyph[row * w + col] / 255.0f;
        canvas.FillMask(mask, color);
        stbtt_FreeBitmap(glyph, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
        x += static_cast<float>(advance) * scale;
    }
}

}  // namespace Engine::Art::Preview
