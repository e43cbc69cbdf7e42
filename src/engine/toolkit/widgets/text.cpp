/*
 * Draws a string line by line in a rectangle. Layout() breaks the text in the object's own units;
 * Draw aligns each line there and only then passes its corner and font size through the context.
 * The layout is computed afresh on each call, so it follows changes to the text, the fields or the
 * rectangle.
 */
#include "engine/toolkit/widgets/text.h"

#include "engine/object/game_object.h"

namespace Engine {

TextLayout Text::Layout() const {
    const Rect rect = transform().GetRect();
    if (bestFit) return LayoutBestFit(text_, face, bestFitMinSize, bestFitMaxSize, rect.size(), wrap);
    return LayoutText(text_, face, fontSize, rect.width, wrap);
}

void Text::Draw(Renderer& renderer, const DrawContext& context, const Rect& rect) {
    const Color tint = Tinted(context);
    if (text_.empty() || tint.a <= 0.0f) return;
    const TextLayout layout = Layout();
    const FontService& fonts = FontService::Current();
    // Text is laid out upright; a turned or scaled text object only moves its lines.
    float top = rect.yMax();
    // y grows upwards, so the first line starts at the top of the block: a block 60 high centred
    // on y 100 starts at 130.
    if (verticalAlign == VerticalAlign::Middle)
        top = rect.center().y + layout.Height() / 2;
    else if (verticalAlign == VerticalAlign::Bottom)
        top = rect.y + layout.Height();
    for (const auto& line : layout.lines) {
        const float width = fonts.Measure(line, face, layout.fontSize);
        float left = rect.x;
        if (horizontalAlign == HorizontalAlign::Center)
            left = rect.center().x - width / 2;
        else if (horizontalAlign == HorizontalAlign::Right)
            left = rect.xMax() - width;
        // An empty line draws nothing but still moves top down, which keeps the gap of a blank
        // line.
        if (!line.empty())
            renderer.DrawText(line, face, layout.fontSize * context.Scale(), context.MapPoint({left, top}),
                              tint);
        top -= layout.lineHeight;
    }
}

}  // namespace Engine
