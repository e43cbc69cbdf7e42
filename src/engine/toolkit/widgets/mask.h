#pragma once

#include "engine/object/component.h"
#include "engine/object/drawable.h"

namespace Engine {

// Clips the object's children to its rectangle, for drawing and for the pointer.
class RectMask : public Component, public Clipper {};

// Fades a subtree; with blocksRaycasts false its objects cannot be hit.
class CanvasGroup : public Component, public Fader {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;

    float Alpha() const override { return alpha; }
    bool BlocksInput() const override { return !blocksRaycasts; }
};

}  // namespace Engine
