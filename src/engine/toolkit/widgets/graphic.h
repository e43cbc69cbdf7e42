#pragma once

#include "engine/object/component.h"
#include "engine/object/drawable.h"

namespace Engine {

// The base of what draws a rectangle's content: a colour and whether the pointer can hit it.
class Graphic : public Component, public Drawable, public RaycastTarget {
public:
    Color color;
    bool raycastTarget = true;

    bool IsRaycastTarget() const override { return raycastTarget; }

protected:
    Color Tinted(const DrawContext& context) const { return color.WithAlpha(color.a * context.Alpha()); }
};

}  // namespace Engine
