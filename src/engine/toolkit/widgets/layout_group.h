#pragma once

#include "engine/object/component.h"
#include "engine/object/math.h"

namespace Engine {

// Arranges the shown children from the top down, each keeping its own height and stretched to the
// width less the padding. With fitHeight the object's own height follows its content (the
// content of a scroll view). Layout runs after the frame's updates, before drawing.
class VerticalLayoutGroup : public Component {
public:
    float spacing = 0.0f;
    float paddingTop = 0.0f, paddingBottom = 0.0f, paddingLeft = 0.0f, paddingRight = 0.0f;
    bool fitHeight = true;

    void Rebuild();
    void Start() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }
};

// Arranges the shown children in rows of `columns` cells from the top left.
class GridLayoutGroup : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int columns = 1;
    float paddingTop = 0.0f;
    bool fitHeight = true;

    void Rebuild();
    void Start() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }
};

}  // namespace Engine
