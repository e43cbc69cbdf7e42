#pragma once

#include "engine/object/renderer.h"

namespace Engine {

// Where an object lies on the canvas while it is drawn: maps rectangles of its own coordinates
// (relative to the pivot, y up) to boxes of the renderer (y down).
class DrawContext {
public:
    DrawContext(Vector2 origin, Vector2 scale, float angle, float canvasHeight, float alpha)
        : origin_(origin), scale_(scale), angle_(angle), canvasHeight_(canvasHeight), alpha_(alpha) {}

    Box Map(const Rect& local) const {
        const Vector2 c = origin_ + Rotate(local.center() * scale_, angle_);
        return {{c.x, canvasHeight_ - c.y},
                {local.width * std::fabs(scale_.x), local.height * std::fabs(scale_.y)},
                -angle_};
    }
    Vector2 MapPoint(Vector2 local) const {
        const Vector2 p = origin_ + Rotate(local * scale_, angle_);
        return {p.x, canvasHeight_ - p.y};
    }
    float Scale() const { return std::fabs(scale_.y); }
    // The opacity of the enclosing canvas groups.
    float Alpha() const { return alpha_; }

private:
    Vector2 origin_;
    Vector2 scale_;
    float angle_;
    float canvasHeight_;
    float alpha_;
};

// A component that draws itself (images, texts, particles).
class Drawable {
public:
    virtual ~Drawable() = default;
    // `rect` is the object's rectangle in its own coordinates.
    virtual void Draw(Renderer& renderer, const DrawContext& context, const Rect& rect) = 0;
};

// A component that clips its object's children to the object's rectangle (masks, scroll views).
class Clipper {
public:
    virtual ~Clipper() = default;
};

// A component that multiplies the opacity of its subtree and can make it ignore input.
class Fader {
public:
    virtual ~Fader() = default;
    virtual float Alpha() const = 0;
    virtual bool BlocksInput() const { return false; }
};

// A component whose rectangle can be hit by the pointer.
class RaycastTarget {
public:
    virtual ~RaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
};

}  // namespace Engine
