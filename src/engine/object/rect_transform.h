#pragma once

#include "engine/object/math.h"

namespace Engine {

class GameObject;

// The rectangle of an object, laid out in its parent's rectangle (y grows upwards). The anchors
// are fractions of the parent's rectangle; the corner offsets place the lower-left and upper-right
// corners relative to them; the pivot is the point of the rectangle that the local position, the
// rotation and the scale refer to. The local position is the pivot's place relative to the
// parent's pivot.
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner_(owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin;
    Vector2 offsetMax;
    Vector2 pivot{0.5f, 0.5f};
    float rotation = 0.0f;  // degrees about z, counter-clockwise
    Vector2 scale{1.0f, 1.0f};

    // Anchors at one point of the parent, with this size and the pivot at `position` from it.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {}, Vector2 pivotPoint = {0.5f, 0.5f});
    // Stretched over the whole parent, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);

    Vector2 SizeDelta() const { return offsetMax - offsetMin; }
    // Sets the size, keeping the pivot where it is.
    void SetSize(Vector2 size);
    Vector2 AnchoredPosition() const { return offsetMin + SizeDelta() * pivot; }
    void SetAnchoredPosition(Vector2 position);

    // The rectangle relative to the own pivot, in own units.
    Rect GetRect() const;
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);
    void SetLocalRotation(float degrees) { rotation = degrees; }

    // The pivot's place on the canvas (reference units, y up) and back.
    Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 position);
    // A canvas point in the own rectangle's coordinates (relative to the pivot).
    Vector2 WorldToLocal(Vector2 canvasPoint) const;
    Vector2 LocalToWorld(Vector2 localPoint) const;

private:
    // Corners of the own rectangle in the parent's pivot coordinates.
    void Corners(Vector2& min, Vector2& max) const;
    Rect ParentRect() const;

    GameObject& owner_;
};

}  // namespace Engine
