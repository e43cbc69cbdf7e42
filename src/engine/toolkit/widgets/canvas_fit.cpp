#include "engine/toolkit/widgets/canvas_fit.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace Engine {

void CanvasFit::Fit() {
    const Vector2 canvas = gameObject().world().referenceSize;
    const Vector2 size = transform().SizeDelta();
    float scale = 1.0f;
    if (size.x > 0) scale = std::min(scale, (canvas.x - 2 * margin) / size.x);
    if (size.y > 0) scale = std::min(scale, (canvas.y - 2 * margin) / size.y);
    transform().scale = {scale, scale};
}

void CanvasFit::OnCanvasResized() {
    if (centre) transform().Place({0.5f, 0.5f}, transform().SizeDelta());
    Fit();
}

}  // namespace Engine
