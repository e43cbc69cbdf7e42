#pragma once

#include <memory>
#include <unordered_map>

#include "engine/backends/web/canvas_fonts.h"
#include "engine/object/draw_list.h"
#include "engine/object/renderer.h"

namespace Engine {

// The Renderer over the page's Canvas 2D context. The reference canvas is scaled to the canvas
// element's device pixels and centred with dark bars; unturned pictures and text are placed on
// whole pixels so that they stay sharp. Sprites become canvas images the first time they are
// drawn and are let go when their bitmap is gone.
class CanvasRenderer final : public Renderer {
public:
    explicit CanvasRenderer(const CanvasFonts& fonts) : fonts_(fonts) {}
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Sizes the canvas element, fits the reference canvas into it and, for a whole frame, clears it.
    void BeginFrame(Vector2 canvasSize, int outputWidth, int outputHeight, bool whole = true);
    // Paints a frame after the one of `previous`: only where the two lists differ (the canvas keeps
    // its picture), unless `whole`.
    void Paint(const DrawList& current, const DrawList& previous, bool whole, Vector2 canvasSize, int outputWidth,
               int outputHeight);
    // Lets go of the images of sprites that no longer exist.
    void EndFrame();
    // A device pixel of the canvas element on the reference canvas (y up).
    Vector2 OutputToCanvas(float x, float y) const;
    // A point of the reference canvas (y up) in device pixels of the canvas element.
    Vector2 CanvasToOutput(Vector2 point) const { return ToOutput(Vector2{point.x, canvas_.y - point.y}); }
    // How many device pixels one reference unit takes.
    float Scale() const { return scale_; }

    void Clear(Color color) override;
    void FillBox(const Box& box, Color color) override;
    void FillRoundedBox(const Box& box, float radius, Color color) override;
    void FillEllipse(const Box& box, Color color) override;
    void DrawSprite(const Sprite& sprite, const Box& box, Color tint, Rect uv) override;
    void DrawText(std::string_view text, FontFace face, float size, Vector2 topLeft, Color color) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

private:
    Vector2 ToOutput(Vector2 canvasPoint) const { return offset_ + canvasPoint * scale_; }
    Rect ToOutput(const Rect& r) const;
    // Whether the sprite's image is on the page, uploading it the first time.
    bool Upload(const Sprite& sprite);

    const CanvasFonts& fonts_;
    Vector2 canvas_;
    float scale_ = 1.0f;
    Vector2 offset_;
    int clipDepth_ = 0;
    std::unordered_map<std::uint64_t, std::weak_ptr<const Bitmap>> uploaded_;
};

}  // namespace Engine
