/*
 * Breaks text into lines and searches for the largest size that fits a box. LayoutText cuts the
 * text at line breaks and, when wrapping, hands each paragraph to WrapParagraph, which appends its
 * lines to the common layout and lets AvoidWidow adjust the last two. LayoutBestFit repeats the
 * whole layout for each size it tries, so it costs several times as much.
 */
#include "engine/toolkit/widgets/text_layout.h"

namespace Engine {
namespace {

// A paragraph of several lines does not end in one word alone: the line before gives it its last
// word when the two fit.
void AvoidWidow(std::vector<std::string>& lines, std::size_t first, FontFace face, float size, float width) {
    // `first` is the index of the paragraph's first line; the check keeps a word from being pulled
    // out of the paragraph before.
    if (lines.size() < first + 2) return;
    std::string& last = lines.back();
    std::string& before = lines[lines.size() - 2];
    const std::size_t space = before.rfind(' ');
    // A last line with a space already has several words, and a line before without one has no
    // word to spare.
    if (last.find(' ') != std::string::npos || space == std::string::npos) return;
    std::string joined = before.substr(space + 1) + " " + last;
    if (FontService::Current().Measure(joined, face, size) > width) return;
    last = std::move(joined);
    // Erasing from the space on drops the moved word and the space: "one two" and "three" become
    // "one" and "two three".
    before.erase(space);
}

void WrapParagraph(std::string_view paragraph, FontFace face, float size, float width, TextLayout& out) {
    const FontService& fonts = FontService::Current();
    const std::size_t first = out.lines.size();
    std::string line;
    std::size_t pos = 0;
    // With <= an empty paragraph still runs once and yields one empty line, so blank lines survive
    // wrapping.
    while (pos <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', pos);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(pos, end - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The first word of a line is taken unmeasured; otherwise a word wider than the line would
        // push an empty line ahead of itself.
        if (!line.empty() && fonts.Measure(candidate, face, size) > width) {
            out.lines.push_back(line);
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        pos = end + 1;
    }
    out.lines.push_back(line);
    AvoidWidow(out.lines, first, face, size, width);
}

bool Fits(const TextLayout& layout, FontFace face, Vector2 box) {
    // The slack of 0.01 keeps rounding in the measurements from rejecting a text that just fits.
    if (layout.Height() > box.y + 0.01f) return false;
    for (const auto& line : layout.lines)
        if (FontService::Current().Measure(line, face, layout.fontSize) > box.x + 0.01f) return false;
    return true;
}

}  // namespace

TextLayout LayoutText(std::string_view text, FontFace face, float size, float width, bool wrap) {
    TextLayout layout;
    layout.fontSize = size;
    layout.lineHeight = FontService::Current().LineHeight(face, size);
    std::size_t pos = 0;
    // Text ending in a line break gets a last empty line, and empty text gives one empty line.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(pos, end - pos);
        if (wrap)
            WrapParagraph(paragraph, face, size, width, layout);
        else
            layout.lines.emplace_back(paragraph);
        pos = end + 1;
    }
    return layout;
}

TextLayout LayoutBestFit(std::string_view text, FontFace face, int minSize, int maxSize, Vector2 box,
                         bool wrap) {
    int low = minSize, high = maxSize;
    // Laid out up front so that there is a result when no size fits, or when minSize is above
    // maxSize and the loop never runs.
    TextLayout best = LayoutText(text, face, static_cast<float>(minSize), box.x, wrap);
    while (low <= high) {
        // A binary search, which takes it that sizes above one that fails fail too. From 10 to 72
        // it tries 41 first, then 57 if that fits or 25 if not.
        const int mid = (low + high) / 2;
        TextLayout candidate = LayoutText(text, face, static_cast<float>(mid), box.x, wrap);
        if (Fits(candidate, face, box)) {
            best = std::move(candidate);
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

}  // namespace Engine
