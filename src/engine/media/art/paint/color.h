#pragma once

#include <cstdint>

namespace Engine::Art {

// A colour with straight (not premultiplied) alpha, every channel in [0, 1].
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // From a 0xRRGGBB literal, the way the palette is written down.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Mixes towards white (amount > 0) or black (amount < 0); keeps the alpha.
    constexpr Color Shade(float amount) const {
        if (amount >= 0) return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
        return {r * (1 + amount), g * (1 + amount), b * (1 + amount), a};
    }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

// Premultiplied colour: what the canvas stores and composites.
struct Premul {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static constexpr Premul From(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
    constexpr Premul operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Premul operator+(Premul o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

}  // namespace Engine::Art
