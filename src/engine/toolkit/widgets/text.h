#pragma once

#include <string>

#include "engine/base/text_label.h"
#include "engine/toolkit/widgets/graphic.h"
#include "engine/toolkit/widgets/text_layout.h"

namespace Engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A UTF-8 text in the object's rectangle. With best fit the size is the largest from
// bestFitMinSize to bestFitMaxSize at which the text fits the rectangle.
class Text : public Graphic, public TextLabel {
public:
    Text() { raycastTarget = false; }

    FontFace face = FontFace::Regular;
    float fontSize = 42.0f;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 72;

    void SetText(const std::string& text) override { text_ = text; }
    const std::string& GetText() const override { return text_; }

    // The size the text is drawn at in its current rectangle (the best-fit result when on).
    float ResolvedFontSize() const { return Layout().fontSize; }
    TextLayout Layout() const;

    void Draw(Renderer& renderer, const DrawContext& context, const Rect& rect) override;

private:
    std::string text_;
};

}  // namespace Engine
