/*
 * Resolves anchors and offsets into rectangles and converts points between an object and the
 * canvas. Nothing is cached: each query climbs through the parents to the canvas, so a change to
 * an ancestor shows in the next call. The setters write only anchors, offsets and pivot, from
 * which rectangles and positions are derived.
 */
#include "engine/object/rect_transform.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace Engine {

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    // Size (100, 40) with a centred pivot at (10, 0) gives offsets (-40, -20) and (60, 20).
    offsetMin = position - size * pivotPoint;
    offsetMax = offsetMin + size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {inset, inset};
    offsetMax = {-inset, -inset};
}

void RectTransform::SetSize(Vector2 size) {
    // Read before the offsets change, because it is computed from them.
    const Vector2 position = AnchoredPosition();
    offsetMin = position - size * pivot;
    offsetMax = offsetMin + size;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 delta = position - AnchoredPosition();
    offsetMin += delta;
    offsetMax += delta;
}

Rect RectTransform::ParentRect() const {
    if (const GameObject* parent = owner_.parent()) return parent->transform().GetRect();
    const Vector2 canvas = owner_.world().referenceSize;
    // A root's parent space has its origin at the canvas's lower-left corner, not at a pivot.
    return {0, 0, canvas.x, canvas.y};
}

void RectTransform::Corners(Vector2& min, Vector2& max) const {
    const Rect parent = ParentRect();
    // The parent's minimum is relative to its pivot: a parent 200 wide with a centred pivot starts
    // at -100, so anchor 1 lands at 100.
    min = parent.min() + parent.size() * anchorMin + offsetMin;
    max = parent.min() + parent.size() * anchorMax + offsetMax;
}

Rect RectTransform::GetRect() const {
    Vector2 min, max;
    Corners(min, max);
    const Vector2 size = max - min;
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Vector2 RectTransform::LocalPosition() const {
    Vector2 min, max;
    Corners(min, max);
    return min + (max - min) * pivot;
}

void RectTransform::SetLocalPosition(Vector2 position) {
    const Vector2 delta = position - LocalPosition();
    // Moving both offsets equally keeps the size and the anchors.
    offsetMin += delta;
    offsetMax += delta;
}

Vector2 RectTransform::LocalToWorld(Vector2 localPoint) const {
    // Scale, then rotation, then the pivot's place; WorldToLocal undoes these in reverse order,
    // outermost parent first.
    const Vector2 inParent = LocalPosition() + Rotate(localPoint * scale, rotation);
    if (const GameObject* parent = owner_.parent()) return parent->transform().LocalToWorld(inParent);
    return inParent;
}

Vector2 RectTransform::WorldToLocal(Vector2 canvasPoint) const {
    const Vector2 inParent =
        owner_.parent() ? owner_.parent()->transform().WorldToLocal(canvasPoint) : canvasPoint;
    const Vector2 unrotated = Rotate(inParent - LocalPosition(), -rotation);
    // An axis scaled to zero has no inverse; its coordinate becomes 0 instead of a division by
    // zero.
    return {scale.x != 0 ? unrotated.x / scale.x : 0.0f, scale.y != 0 ? unrotated.y / scale.y : 0.0f};
}

Vector2 RectTransform::WorldPosition() const {
    return LocalToWorld({0, 0});
}

void RectTransform::SetWorldPosition(Vector2 position) {
    const GameObject* parent = owner_.parent();
    SetLocalPosition(parent ? parent->transform().WorldToLocal(position) : position);
}

}  // namespace Engine
