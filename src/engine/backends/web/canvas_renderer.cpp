/*
 * Translates drawing calls from reference units into device pixels and passes them to the page's
 * canvas. BeginFrame must come first: it sets the scale and offset that the later conversions use
 * and opens the outermost clip. Paint replays a draw list between BeginFrame and EndFrame, either
 * whole or only in the areas that changed. EndFrame closes the clips still open and releases
 * images whose bitmaps have expired.
 */
#include "engine/backends/web/canvas_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backends/web/js_imports.h"

namespace Engine {

void CanvasRenderer::BeginFrame(Vector2 canvasSize, int outputWidth, int outputHeight, bool whole) {
    canvas_ = canvasSize;
    // The smaller ratio lets the whole canvas fit. A 1000 by 500 canvas in 1600 by 1000 pixels
    // gets min(1.6, 2) = 1.6, so it covers 1600 by 800 and leaves bars of 100 pixels above and
    // below.
    scale_ = std::min(outputWidth / canvasSize.x, outputHeight / canvasSize.y);
    offset_ = {std::round((outputWidth - canvasSize.x * scale_) / 2),
               std::round((outputHeight - canvasSize.y * scale_) / 2)};
    dravik_canvas_size(outputWidth, outputHeight, whole ? 1 : 0);
    clipDepth_ = 0;
    PushClip({0, 0, canvasSize.x, canvasSize.y});
}

void CanvasRenderer::Paint(const DrawList& current, const DrawList& previous, bool whole, Vector2 canvasSize,
                           int outputWidth, int outputHeight) {
    const Rect canvas{0, 0, canvasSize.x, canvasSize.y};
    // Must precede the margin, which divides by the scale set here.
    BeginFrame(canvasSize, outputWidth, outputHeight, whole);
    // Edges are smoothed over a pixel or two: three pixels of margin cover them.
    const float margin = 3.0f / scale_;
    const std::vector<Rect> areas = whole ? std::vector{canvas} : current.RepaintAreas(previous, canvas, margin);
    if (areas.size() == 1 && areas.front() == canvas) {
        if (!whole) {
            // The changes cover the whole canvas, though the frame was begun without clearing. The
            // open clip is popped first, then the frame begins again as a whole one.
            EndFrame();
            BeginFrame(canvasSize, outputWidth, outputHeight, true);
        }
        current.Replay(*this);
    } else {
        current.Replay(*this, areas, canvas, margin);
    }
    EndFrame();
}

void CanvasRenderer::EndFrame() {
    for (; clipDepth_ > 0; --clipDepth_)
        dravik_canvas_pop_clip();
    std::erase_if(uploaded_, [](const auto& entry) {
        if (!entry.second.expired()) return false;
        dravik_canvas_release(static_cast<double>(entry.first));
        return true;
    });
}

Vector2 CanvasRenderer::OutputToCanvas(float x, float y) const {
    // Undoes ToOutput and flips y, since the result has y up while drawing has y down.
    return {(x - offset_.x) / scale_, canvas_.y - (y - offset_.y) / scale_};
}

Rect CanvasRenderer::ToOutput(const Rect& r) const {
    const Vector2 p = ToOutput(r.min());
    return {p.x, p.y, r.width * scale_, r.height * scale_};
}

void CanvasRenderer::Clear(Color color) {
    FillBox({canvas_ / 2, canvas_}, color);
}

void CanvasRenderer::FillBox(const Box& box, Color color) {
    const Vector2 c = ToOutput(box.center);
    dravik_canvas_fill_box(c.x, c.y, box.size.x * scale_, box.size.y * scale_, box.angle, color.r, color.g,
                           color.b, color.a);
}

void CanvasRenderer::FillRoundedBox(const Box& box, float radius, Color color) {
    const Rect b = box.Bounds();
    radius = std::clamp(radius, 0.0f, std::min(b.width, b.height) / 2);
    // A turned rounded box (a confetti piece) is small enough to draw square.
    if (radius * scale_ < 1.0f || box.angle != 0.0f) return FillBox(box, color);
    const Rect o = ToOutput(b);
    dravik_canvas_fill_rounded(o.x, o.y, o.width, o.height, radius * scale_, color.r, color.g, color.b,
                               color.a);
}

void CanvasRenderer::FillEllipse(const Box& box, Color color) {
    const Vector2 c = ToOutput(box.center);
    dravik_canvas_fill_ellipse(c.x, c.y, box.size.x * scale_, box.size.y * scale_, box.angle, color.r,
                               color.g, color.b, color.a);
}

bool CanvasRenderer::Upload(const Sprite& sprite) {
    if (uploaded_.contains(sprite.id)) return true;
    if (!sprite.bitmap || sprite.bitmap->Empty()) return false;
    const Bitmap& bitmap = *sprite.bitmap;
    dravik_canvas_upload(static_cast<double>(sprite.id), bitmap.width, bitmap.height, bitmap.rgba.data());
    // The weak pointer does not keep the bitmap alive; its expiry is what tells EndFrame to
    // release the image.
    uploaded_.emplace(sprite.id, sprite.bitmap);
    return true;
}

void CanvasRenderer::DrawSprite(const Sprite& sprite, const Box& box, Color tint, Rect uv) {
    if (!Upload(sprite)) return;
    Vector2 c = ToOutput(box.center);
    Vector2 size = box.size * scale_;
    // An unturned picture covers whole pixels: its edges do not blur, and a picture painted at the
    // screen's density is copied pixel for pixel.
    if (box.angle == 0.0f) {
        // Edges are rounded, not centre and size, so that pictures sharing an edge still meet. A
        // centre of 10.3 and width 5 give edges 7.8 and 12.8, rounded to 8 and 13: centre 10.5,
        // width 5.
        const float x0 = std::round(c.x - size.x / 2), y0 = std::round(c.y - size.y / 2);
        const float x1 = std::round(c.x + size.x / 2), y1 = std::round(c.y + size.y / 2);
        c = {(x0 + x1) / 2, (y0 + y1) / 2};
        size = {x1 - x0, y1 - y0};
    }
    const float w = static_cast<float>(sprite.width()), h = static_cast<float>(sprite.height());
    dravik_canvas_draw_sprite(static_cast<double>(sprite.id), uv.x * w, uv.y * h, uv.width * w, uv.height * h,
                              c.x, c.y, size.x, size.y, box.angle, tint.r, tint.g, tint.b, tint.a);
}

void CanvasRenderer::DrawText(std::string_view text, FontFace face, float size, Vector2 topLeft,
                              Color color) {
    const Vector2 p = ToOutput(topLeft);
    const float pixels = size * scale_;
    const std::string line(text);
    // The page wants the baseline, so the ascent at the output size is added to the top.
    dravik_canvas_draw_text(line.c_str(), static_cast<int>(face), pixels, std::round(p.x),
                            std::round(p.y + fonts_.Ascent(face, pixels)), color.r, color.g, color.b,
                            color.a);
}

void CanvasRenderer::PushClip(const Rect& rect) {
    const Rect o = ToOutput(rect);
    // Rounded outwards so that no partly covered pixel is cut: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    const float x0 = std::floor(o.x), y0 = std::floor(o.y);
    dravik_canvas_push_clip(x0, y0, std::ceil(o.xMax()) - x0, std::ceil(o.yMax()) - y0);
    ++clipDepth_;
}

void CanvasRenderer::PopClip() {
    // The frame's own clip (the reference canvas) stays until EndFrame.
    if (clipDepth_ <= 1) return;
    dravik_canvas_pop_clip();
    --clipDepth_;
}

}  // namespace Engine
