#include "engine/toolkit/widgets/layout_group.h"

#include <algorithm>

#include "engine/object/game_object.h"

namespace Engine {
namespace {

// The top edge stays where it is; a vertically stretched rectangle is anchored at its top from
// now on, so that its height can follow the content.
void FitHeight(RectTransform& t, float height) {
    t.anchorMin.y = t.anchorMax.y;
    t.offsetMin.y = t.offsetMax.y - height;
}

}  // namespace

void VerticalLayoutGroup::Rebuild() {
    RectTransform& own = transform();
    float y = -paddingTop;
    bool first = true;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        if (!first) y -= spacing;
        first = false;
        RectTransform& t = child->transform();
        const float height = t.SizeDelta().y;
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.offsetMin = {paddingLeft, y - height};
        t.offsetMax = {-paddingRight, y};
        y -= height;
    }
    if (fitHeight) FitHeight(own, -y + paddingBottom);
}

void GridLayoutGroup::Rebuild() {
    const int perRow = std::max(1, columns);
    int index = 0;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        const int row = index / perRow, column = index % perRow;
        RectTransform& t = child->transform();
        t.anchorMin = t.anchorMax = {0, 1};
        t.offsetMin = {column * (cellSize.x + spacing.x),
                       -paddingTop - row * (cellSize.y + spacing.y) - cellSize.y};
        t.offsetMax = t.offsetMin + cellSize;
        ++index;
    }
    const int rows = (index + perRow - 1) / perRow;
    if (fitHeight) FitHeight(transform(), paddingTop + rows * cellSize.y + std::max(0, rows - 1) * spacing.y);
}

}  // namespace Engine
