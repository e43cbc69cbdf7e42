#pragma once

#include "engine/toolkit/widgets/graphic.h"

namespace Engine {

// A picture (a sprite, or a plain shape when there is none) filling the object's rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class Shape { Rectangle, RoundedRectangle, Ellipse };

    SpriteRef sprite;
    Type type = Type::Simple;
    // Filled images show this part of the picture, from the left edge.
    float fillAmount = 1.0f;
    // Keeps the sprite's proportions inside the rectangle (Simple images).
    bool preserveAspect = false;
    // The shape drawn without a sprite.
    Shape shape = Shape::Rectangle;
    float cornerRadius = 0.0f;

    void SetSprite(SpriteRef newSprite) { sprite = std::move(newSprite); }
    void Draw(Renderer& renderer, const DrawContext& context, const Rect& rect) override;

};

// Draws a sliced sprite over `rect` (the object's coordinates): its borders keep their size, the
// middle stretches.
void DrawSliced(Renderer& renderer, const DrawContext& context, const Rect& rect, const Sprite& sprite, Color tint);

}  // namespace Engine
