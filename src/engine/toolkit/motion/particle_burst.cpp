/*
 * Simulates and draws short-lived pieces. Emit adds them to pieces_, LateUpdate moves and ages
 * them and removes the expired, and Draw only reads them. Bursts may overlap, as Emit appends to
 * what is still flying.
 */
#include "engine/toolkit/motion/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace Engine {

void ParticleBurst::Emit(int count, Vector2 origin, const std::vector<Color>& colors) {
    for (int i = 0; i < count; ++i) {
        // Directions within 70 degrees of straight up.
        const float direction = (90.0f + Random::Range(-70.0f, 70.0f)) * DEG_TO_RAD;
        const float speed = Random::Range(minSpeed, maxSpeed);
        // Colours go round: with three of them, piece 3 takes the first again. The empty check
        // also keeps the remainder from dividing by zero.
        const Color color = colors.empty() ? Color{} : colors[static_cast<std::size_t>(i) % colors.size()];
        pieces_.push_back({origin,
                           {std::cos(direction) * speed, std::sin(direction) * speed},
                           Random::Range(0.0f, 180.0f),
                           Random::Range(-540.0f, 540.0f),
                           0.0f,
                           color});
    }
    gameObject().world().KeepAwake();
}

void ParticleBurst::LateUpdate() {
    if (pieces_.empty()) return;
    const float dt = Time::deltaTime;
    for (auto& p : pieces_) {
        p.velocity.y += gravity * dt;
        // Leaves 35% of the speed after a second whatever the frame rate: two steps of 0.5 s
        // multiply to the same factor as one of 1 s.
        p.velocity = p.velocity * std::pow(0.35f, dt);  // air drag
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        p.age += dt;
    }
    std::erase_if(pieces_, [this](const Piece& p) { return p.age >= lifetime; });
    gameObject().world().KeepAwake();
}

void ParticleBurst::Draw(Renderer& renderer, const DrawContext& context, const Rect&) {
    for (const auto& p : pieces_) {
        // Full colour for the first half of the life, then a linear fade.
        const float fade = std::clamp(2.0f * (1.0f - p.age / lifetime), 0.0f, 1.0f);
        // The position is the centre of the piece, so half its size is taken off to get the
        // corner.
        Box box = context.Map({p.position.x - pieceSize.x / 2, p.position.y - pieceSize.y / 2, pieceSize.x, pieceSize.y});
        box.angle += p.angle;
        // With a lifetime of 1.6 s, a piece aged 1.2 s has a fade of 2 * (1 - 0.75) = 0.5.
        const Color color = p.color.WithAlpha(p.color.a * fade * context.Alpha());
        if (sprite) renderer.DrawSprite(*sprite, box, color, {0, 0, 1, 1});
        else renderer.FillRoundedBox(box, pieceSize.y * 0.3f * context.Scale(), color);
    }
}

}  // namespace Engine
