#pragma once

#include "engine/object/component.h"

namespace Engine {

// Keeps an object inside the canvas: scaled down just enough to fit it (a card that fits keeps its
// own size), again whenever the canvas changes its size. With `centre` it is also moved to the
// canvas's middle then (a screen laid out from the canvas's corner).
class CanvasFit : public Component {
public:
    // The least room kept to the canvas's edges.
    float margin = 0.0f;
    bool centre = false;

    // Fits the object at its current size.
    void Fit();
    void OnCanvasResized() override;
};

}  // namespace Engine
