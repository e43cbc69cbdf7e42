#include "engine/toolkit/widgets/image.h"

#include <algorithm>

namespace Engine {

void Image::Draw(Renderer& renderer, const DrawContext& context, const Rect& rect) {
    const Color tint = Tinted(context);
    if (tint.a <= 0.0f) return;
    if (!sprite || !sprite->bitmap) {
        const Box box = context.Map(rect);
        switch (shape) {
            case Shape::Rectangle:
                renderer.FillBox(box, tint);
                break;
            case Shape::RoundedRectangle:
                renderer.FillRoundedBox(box, cornerRadius * context.Scale(), tint);
                break;
            case Shape::Ellipse:
                renderer.FillEllipse(box, tint);
                break;
        }
        return;
    }
    if (type == Type::Sliced) return DrawSliced(renderer, context, rect, *sprite, tint);
    Rect dest = rect;
    Rect uv{0, 0, 1, 1};
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        dest.width *= amount;
        uv.width = amount;
    } else if (preserveAspect && sprite->height() > 0) {
        const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        const float w = std::min(rect.width, rect.height * aspect);
        const float h = w / aspect;
        dest = {rect.center().x - w / 2, rect.center().y - h / 2, w, h};
    }
    renderer.DrawSprite(*sprite, context.Map(dest), tint, uv);
}

void DrawSliced(Renderer& renderer, const DrawContext& context, const Rect& rect, const Sprite& sprite, Color tint) {
    const float w = static_cast<float>(sprite.width()), h = static_cast<float>(sprite.height());
    // Borders are the picture's pixels, drawn as many units as they stand for (a picture painted for
    // a window half the canvas's size has half a pixel per unit), and shrink together when the
    // rectangle is smaller than both of them.
    const float units = 1.0f / (sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 1.0f);
    const float left = sprite.borderLeft * units, right = sprite.borderRight * units;
    const float bottom = sprite.borderBottom * units, top = sprite.borderTop * units;
    const float k = std::min({1.0f, rect.width / std::max(units, left + right),
                              rect.height / std::max(units, bottom + top)});
    const float xs[4] = {rect.x, rect.x + left * k, rect.xMax() - right * k, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bottom * k, rect.yMax() - top * k, rect.yMax()};
    const float us[4] = {0, sprite.borderLeft / w, 1 - sprite.borderRight / w, 1};
    // Bitmap rows go downwards, rectangle y goes upwards.
    const float vs[4] = {1, 1 - sprite.borderBottom / h, sprite.borderTop / h, 0};
    // Turned parts cannot be snapped to whole pixels, and their soft edges would leave a thin seam:
    // there neighbouring parts overlap by about a pixel.
    const float overlap = context.Map(rect).angle != 0.0f ? 1.0f : 0.0f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const float x0 = xs[i] - (i > 0 ? overlap : 0), x1 = xs[i + 1] + (i < 2 ? overlap : 0);
            const float y0 = ys[j] - (j > 0 ? overlap : 0), y1 = ys[j + 1] + (j < 2 ? overlap : 0);
            const Rect part{x0, y0, x1 - x0, y1 - y0};
            const Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            renderer.DrawSprite(sprite, context.Map(part), tint, uv);
        }
    }
}

}  // namespace Engine
