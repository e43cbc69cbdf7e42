/*
 * Paints a capsule pixel by pixel into a bitmap and wraps it in a sprite, with soft edges in the
 * alpha channel and a vertical shade in the colour.
 */
#include "app/procedural_art.h"

#include <algorithm>
#include <cmath>

namespace DravikGame::App::Art {
namespace {

// The clamp is needed because the shading can push a channel past 1: 0.9 * 1.25 would overflow a
// byte. Adding 0.5 rounds to nearest, so 0.5 becomes 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Put(Engine::Bitmap& bitmap, int x, int y, Engine::Color c) {
    std::uint8_t* p = bitmap.Pixel(x, y);
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

}  // namespace

Engine::SpriteRef Capsule(int width, int height, Engine::Color color) {
    Engine::Bitmap bitmap(width, height);
    const float r = height / 2.0f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance from the segment between the two end centres.
            const float px = x + 0.5f, py = y + 0.5f;
            // Needs width >= height, since clamp requires its lower bound not to exceed the upper.
            const float cx = std::clamp(px, r, width - r);
            const float d = std::hypot(px - cx, py - r);
            // A pixel centre exactly on the outline gets 0.5, fading to 0 or 1 half a pixel either
            // way.
            const float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            const float light = 1.0f + 0.25f * (1.0f - py / height);
            Put(bitmap, x, y, {color.r * light, color.g * light, color.b * light, color.a * coverage});
        }
    }
    return Engine::Sprite::Create("capsule", std::move(bitmap));
}

}  // namespace DravikGame::App::Art
