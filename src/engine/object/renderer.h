#pragma once

#include <string_view>

#include "engine/object/math.h"
#include "engine/object/sprite.h"

namespace Engine {

// A rectangle on the canvas: centre and size in reference units with y growing downwards, turned
// clockwise by `angle` degrees about its centre.
struct Box {
    Vector2 center;
    Vector2 size;
    float angle = 0.0f;

    Rect Bounds() const { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
    friend bool operator==(const Box&, const Box&) = default;
};

enum class FontFace { Regular, Bold, MonoBold };

// Text measurement. Layout and best-fit sizing ask this one service on every backend, so that a
// screen lays out the same way on the desktop and in headless screenshots.
class FontService {
public:
    virtual ~FontService() = default;
    // Advance width of one line of UTF-8 text at `size` reference units.
    virtual float Measure(std::string_view text, FontFace face, float size) const = 0;
    // Distance between two baselines.
    virtual float LineHeight(FontFace face, float size) const = 0;

    static const FontService& Current();
    // Installs the service; null restores the built-in estimate (used by tests without fonts).
    static void SetCurrent(const FontService* service);
};

// Drawing on the reference canvas. Backends scale the canvas to their pixels; every call is in
// reference units (y down).
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void Clear(Color color) = 0;
    virtual void FillBox(const Box& box, Color color) = 0;
    virtual void FillRoundedBox(const Box& box, float radius, Color color) = 0;
    virtual void FillEllipse(const Box& box, Color color) = 0;
    // Draws the part `uv` (0..1 of the bitmap, y down) of a sprite into `box`, tinted by `tint`.
    virtual void DrawSprite(const Sprite& sprite, const Box& box, Color tint, Rect uv) = 0;
    // One line of text whose top-left corner is at `topLeft`.
    virtual void DrawText(std::string_view text, FontFace face, float size, Vector2 topLeft, Color color) = 0;
    // Clipping rectangles nest: each push intersects with the current one.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace Engine
