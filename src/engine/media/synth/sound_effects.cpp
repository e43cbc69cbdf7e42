#include "engine/media/synth/sound_effects.h"

#include <cmath>

#include "engine/media/synth/dsp.h"
#include "engine/media/synth/instruments.h"
#include "engine/media/synth/signal.h"

namespace Engine::Synth {
namespace {

constexpr float kDt = 1.0f / kSampleRate;

struct Note {
    float start;  // seconds
    float midi;
    float velocity;
};

// Finishes an effect: no offset, a fade-in short enough to keep the attack and a fade-out that
// lets any tail end softly, then the level of the clip.
AudioClip Finish(Signal s, float peak, float fadeOut = 0.03f) {
    RemoveDc(s);
    FadeEdges(s, 0.002f, fadeOut);
    Normalize(s, peak);
    return ToClip(s);
}

// Mixes a little room into a dry phrase and keeps its tail.
Signal WithRoom(const Signal& dry, float wet, float tailSeconds) {
    Signal padded = dry;
    padded.resize(dry.size() + static_cast<std::size_t>(Samples(tailSeconds)), 0.0f);
    Signal left = padded, right;
    Reverb room(0.55f, 0.45f);
    room.Process(padded, left, right, wet);
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = 0.5f * (left[i] + right[i]) + 0.5f * padded[i];
    return left;
}

// One impact of the disc on the board: a few damped modes of the plastic and a click of noise.
Signal Clack(float pitch, float velocity, std::uint32_t seed) {
    struct Mode {
        float frequency, gain, decay;
    };
    const Mode modes[] = {
        {520, 0.5f, 0.035f}, {1180, 1.0f, 0.022f}, {1960, 0.6f, 0.012f}, {3400, 0.35f, 0.006f}};
    std::vector<DampedSine> partials;
    for (const Mode& m : modes)
        partials.emplace_back(m.frequency * pitch, m.decay, m.gain);
    const int n = Samples(0.16f);
    Signal s(static_cast<std::size_t>(n));
    Noise noise(seed);
    Biquad crack = Biquad::BandPass(2600 * pitch, 0.9f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        float v = 0;
        for (DampedSine& d : partials)
            v += d.Next();
        v += 1.4f * crack.Process(noise.Next()) * std::exp(-t / 0.004f);
        s[static_cast<std::size_t>(i)] = v * velocity * std::min(1.0f, t / 0.0008f);
    }
    return s;
}

}  // namespace

AudioClip Click() {
    const int n = Samples(0.06f);
    Signal s(static_cast<std::size_t>(n));
    Noise noise(7);
    Biquad band = Biquad::BandPass(3200, 1.5f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float tick = band.Process(noise.Next()) * std::exp(-t / 0.003f);
        const float body = 0.6f * std::sin(kTwoPi * 1750 * t) * std::exp(-t / 0.008f);
        s[static_cast<std::size_t>(i)] = tick + body;
    }
    return Finish(std::move(s), 0.35f, 0.02f);
}

AudioClip DiscDrop(int variant) {
    variant = ((variant % kDiscDropVariants) + kDiscDropVariants) % kDiscDropVariants;
    // Each variant: pitch of the plastic, and the settling bounces (delay in seconds, loudness).
    struct Bounce {
        float delay, velocity;
    };
    struct Variant {
        float pitch;
        Bounce bounces[3];
    };
    constexpr Variant kVariants[kDiscDropVariants] = {
        {1.0f, {{0.055f, 0.32f}, {0.092f, 0.14f}, {0.118f, 0.06f}}},
        {0.88f, {{0.048f, 0.25f}, {0.079f, 0.1f}, {0.0f, 0.0f}}},
        {1.12f, {{0.062f, 0.36f}, {0.1f, 0.18f}, {0.127f, 0.08f}}},
        {0.95f, {{0.041f, 0.2f}, {0.07f, 0.16f}, {0.094f, 0.07f}}},
    };
    const Variant& v = kVariants[variant];
    const auto seed = static_cast<std::uint32_t>(101 + variant * 31);
    Signal s;
    MixInto(s, Clack(v.pitch, 1.0f, seed), 0);
    for (int i = 0; i < 3; ++i) {
        const Bounce& b = v.bounces[i];
        if (b.velocity <= 0) continue;
        // Each settling tap is a little higher: less of the disc touches the frame.
        MixInto(s,
                Clack(v.pitch * (1.08f + 0.05f * static_cast<float>(i)), b.velocity,
                      seed + 1 + static_cast<std::uint32_t>(i)),
                Samples(b.delay));
    }
    s.resize(static_cast<std::size_t>(Samples(0.32f)), 0.0f);
    // A hollow body under the clack: the board's cavity resonates briefly.
    Biquad body = Biquad::BandPass(300 * v.pitch, 2.5f);
    for (float& x : s)
        x += 0.8f * body.Process(x);
    return Finish(WithRoom(s, 0.12f, 0.05f), 0.7f, 0.04f);
}

AudioClip Win() {
    const Note notes[] = {{0.0f, 72, 0.7f},   {0.1f, 76, 0.75f}, {0.2f, 79, 0.8f},  {0.3f, 84, 0.9f},
                          {0.46f, 88, 0.55f}, {0.46f, 91, 0.5f}, {0.46f, 96, 0.35f}};
    Signal s;
    for (const Note& n : notes) {
        MixInto(s, Marimba(NoteFrequency(n.midi), n.velocity), Samples(n.start));
        MixInto(s, Bell(NoteFrequency(n.midi + 12), n.velocity * 0.25f, 0.35f), Samples(n.start));
    }
    s.resize(static_cast<std::size_t>(Samples(1.5f)), 0.0f);
    return Finish(WithRoom(s, 0.35f, 0.4f), 0.6f, 0.3f);
}

AudioClip Lose() {
    const Note notes[] = {{0.0f, 67, 0.6f}, {0.28f, 63, 0.55f}, {0.56f, 60, 0.5f}, {0.84f, 55, 0.45f}};
    Signal s;
    for (const Note& n : notes)
        MixInto(s, SoftTone(NoteFrequency(n.midi), n.velocity, 0.9f), Samples(n.start));
    return Finish(WithRoom(s, 0.3f, 0.4f), 0.5f, 0.3f);
}

AudioClip Draw() {
    Signal s;
    MixInto(s, SoftTone(NoteFrequency(67), 0.6f, 0.7f), 0);
    MixInto(s, Marimba(NoteFrequency(67), 0.3f), 0);
    MixInto(s, SoftTone(NoteFrequency(72), 0.6f, 0.9f), Samples(0.3f));
    MixInto(s, Marimba(NoteFrequency(72), 0.3f), Samples(0.3f));
    s.resize(static_cast<std::size_t>(Samples(1.3f)), 0.0f);
    return Finish(WithRoom(s, 0.3f, 0.3f), 0.5f, 0.3f);
}

AudioClip Hint() {
    Signal s;
    MixInto(s, Bell(NoteFrequency(88), 0.6f, 0.3f), 0);
    MixInto(s, Bell(NoteFrequency(95), 0.4f, 0.25f), Samples(0.09f));
    return Finish(WithRoom(s, 0.4f, 0.3f), 0.45f, 0.25f);
}

AudioClip Revert() {
    const float length = 0.32f;
    const int n = Samples(length);
    Signal s(static_cast<std::size_t>(n));
    Noise noise(23);
    Biquad sweep = Biquad::BandPass(3000, 1.4f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float x = t / length;
        // A decay played backwards: the swish grows and stops sharply, as sound run in reverse.
        const float gain = std::exp(-(1 - x) / 0.22f) * std::min(1.0f, (1 - x) / 0.06f);
        sweep.Retune(3500 - 2600 * x);
        s[static_cast<std::size_t>(i)] = sweep.Process(noise.Next()) * gain;
    }
    return Finish(std::move(s), 0.45f, 0.01f);
}

}  // namespace Engine::Synth
