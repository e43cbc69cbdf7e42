#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/drawable.h"

namespace Engine {

// A burst of small confetti pieces that fly out from a point, fall under gravity, spin and fade.
// The pieces are drawn in the object's coordinates (they may leave its rectangle).
class ParticleBurst : public Component, public Drawable {
public:
    float gravity = -1800.0f;  // units per second squared (y up)
    float lifetime = 1.6f;
    float minSpeed = 500.0f, maxSpeed = 1300.0f;
    Vector2 pieceSize{22, 12};
    // Sprite of a piece; without one the pieces are rounded rectangles.
    SpriteRef sprite;

    // Emits `count` pieces at `origin` (own coordinates), upwards in a wide cone, in the colours
    // given (in turn).
    void Emit(int count, Vector2 origin, const std::vector<Color>& colors);
    bool IsAlive() const { return !pieces_.empty(); }

    void LateUpdate() override;
    void Draw(Renderer& renderer, const DrawContext& context, const Rect& rect) override;

private:
    struct Piece {
        Vector2 position, velocity;
        float angle, spin, age;
        Color color;
    };
    std::vector<Piece> pieces_;
};

}  // namespace Engine
