/*
 * Computes single notes and drum hits from formulas, each into a new mono buffer whose length is
 * fixed before the first sample is made. Most follow one pattern: an oscillator, a string's delay
 * line or seeded noise gives the raw tone, and gain curves then shape it so that it starts from
 * silence. The noise generators, filters and decays are local to each call, so equal arguments
 * give equal sound and notes do not affect one another. Within a call the decays and filters
 * advance once per sample, so their calls must stay in step with the sample loop.
 */
#include "engine/media/synth/instruments.h"

#include <algorithm>
#include <cmath>

#include "engine/media/synth/dsp.h"

namespace Engine::Synth {
namespace {

constexpr float kDt = 1.0f / kSampleRate;

// Gain over time: a linear attack, then an exponential decay with time constant `decay`.
float Strike(float t, float attack, float decay) {
    // Both branches meet at 1 when t equals `attack`, so there is no jump between them.
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Gain of a note held for `length` seconds: swell in over `attack`, out over `release`.
float Swell(float t, float length, float attack, float release) {
    // Both ramps are bent by 3x^2 - 2x^3, which is flat at either end, so the gain has no corners
    // there. `t` must not be negative, as the attack is not clamped from below. When `length` is
    // shorter than `attack` plus `release` the ramps overlap and the gain never reaches 1.
    const float in = std::min(1.0f, t / attack);
    const float out = std::clamp((length - t) / release, 0.0f, 1.0f);
    return in * in * (3 - 2 * in) * out * out * (3 - 2 * out);
}

}  // namespace

float NoteFrequency(float midi) {
    // Twelve steps double the frequency: 81 gives 880 Hz. Fractions of a note are allowed.
    return 440.0f * std::pow(2.0f, (midi - 69) / 12);
}

// Output n, counted from 1, is gain * r^n * sin(n * w), where r is the decay per sample. The two
// stored values stand for outputs 0 and -1 of that series.
DampedSine::DampedSine(float frequency, float decaySeconds, float gain) {
    const float w = kTwoPi * frequency / kSampleRate;
    const float r = std::exp(-kDt / decaySeconds);
    k_ = 2 * r * std::cos(w);
    r2_ = r * r;
    // Seeded so that the first output is gain * sin(w): the sine starts at zero, without a step.
    y1_ = 0;
    y2_ = -gain * std::sin(w) / r;
}

float DampedSine::Next() {
    const float y = k_ * y1_ - r2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Signal Marimba(float frequency, float velocity) {
    struct Partial {
        float ratio, gain, decay;
    };
    // The tuned overtones of a marimba bar fade far faster than the fundamental.
    const Partial partials[] = {{1, 1, 0.42f}, {3.93f, 0.28f, 0.09f}, {10.7f, 0.06f, 0.025f}};
    std::vector<DampedSine> voices;
    // Partials too near half the sample rate are left out, as they would fold back as false lower
    // tones. At 44.1 kHz the 10.7 partial drops out for notes above about 1855 Hz.
    for (const Partial& p : partials)
        if (p.ratio * frequency < 0.45f * kSampleRate)
            voices.emplace_back(p.ratio * frequency, p.decay, p.gain);
    const int n = Samples(1.6f);
    Signal s(static_cast<std::size_t>(n));
    for (DampedSine& d : voices)
        for (float& v : s)
            v += d.Next() * velocity;
    // The knock of the mallet: a short burst of filtered noise over the first milliseconds.
    Noise noise(static_cast<std::uint32_t>(frequency * 100));
    Biquad mallet = Biquad::BandPass(3 * frequency, 1.2f);
    Decay knock(0.006f, 0.15f * velocity);
    const int attack = Samples(0.002f);
    // The ramp at the end of the body also covers the partials already in the buffer, so it must
    // run after they are summed. It lasts 2 ms, well within the 60 ms of this loop.
    for (int i = 0; i < std::min(n, Samples(0.06f)); ++i) {
        float& v = s[static_cast<std::size_t>(i)];
        v += mallet.Process(noise.Next()) * knock.Next();
        if (i < attack) v *= static_cast<float>(i) / static_cast<float>(attack);
    }
    return s;
}

Signal Bell(float frequency, float velocity, float decaySeconds) {
    const int n = Samples(decaySeconds * 4);  // by then it has faded by 35 dB
    Signal s(static_cast<std::size_t>(n));
    const Wavetable sine({1});
    Decay index(0.35f * decaySeconds, 0.35f);
    Decay shimmer(0.4f * decaySeconds, 0.25f);
    // The division by 1.25 covers the main tone at 1 plus the shimmer at 0.25, which keeps the
    // peak within `velocity`.
    Decay body(decaySeconds, velocity / 1.25f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // Phases in cycles: the modulator at 3.5 times the pitch gives the bell its clang.
        const float mod = index.Next() * sine.At(3.5f * frequency * t);
        const float v = sine.At(frequency * t + mod) + shimmer.Next() * sine.At(2.01f * frequency * t);
        s[static_cast<std::size_t>(i)] = v * body.Next() * std::min(1.0f, t / 0.003f);
    }
    return s;
}

Signal Pluck(float frequency, float velocity, float seconds, float brightness, std::uint32_t seed) {
    const int n = Samples(seconds);
    // One trip round the line is one period of the note: at 44.1 kHz, 440 Hz gives 100 samples.
    // The pitch therefore moves in whole-sample steps, coarser for high notes.
    const int period = std::max(2, static_cast<int>(std::lround(kSampleRate / frequency)));
    std::vector<float> line(static_cast<std::size_t>(period));
    Noise noise(seed);
    Biquad shape = Biquad::LowPass(frequency * (2 + 10 * brightness));
    for (float& v : line)
        v = shape.Process(noise.Next());
    Signal s(static_cast<std::size_t>(n));
    std::size_t at = 0;
    float previous = 0;
    // Two neighbours are added, so a trip round the line keeps up to twice this: 0.997 at
    // brightness 0, 0.9994 at 1. It must stay below 0.5 or the string would not fade.
    const float loss = 0.4985f + 0.0012f * brightness;
    for (int i = 0; i < n; ++i) {
        const float current = line[at];
        line[at] = (current + previous) * loss;
        // The neighbour's value from before its overwrite is needed, and the line already holds
        // the averaged one.
        previous = current;
        if (++at == line.size()) at = 0;
        const float t = static_cast<float>(i) * kDt;
        s[static_cast<std::size_t>(i)] = current * velocity * Swell(t, seconds, 0.002f, 0.08f);
    }
    return s;
}

Signal PadNote(float frequency, float velocity, float seconds) {
    const int n = Samples(seconds);
    Signal s(static_cast<std::size_t>(n));
    // Three slightly detuned voices of a soft saw (its first six harmonics) beat slowly.
    const Wavetable saw({1, 1.0f / 4, 1.0f / 9, 1.0f / 16, 1.0f / 25, 1.0f / 36});
    const float detune[] = {-0.006f, 0.0f, 0.0065f};
    // Starting a third of a cycle apart keeps the three voices from beginning in phase.
    const float start[] = {0.0f, 0.33f, 0.67f};
    // The corner follows the pitch, 1150 Hz for a 220 Hz note, and stops rising at 960 Hz.
    Biquad tone = Biquad::LowPass(std::min(2.5f * frequency + 600, 3000.0f), 0.6f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        float v = 0;
        for (int k = 0; k < 3; ++k)
            v += saw.At(frequency * (1 + detune[k]) * t + start[k]);
        // The six harmonics add up to at most about 1.49, so three voices stay below 4.5.
        s[static_cast<std::size_t>(i)] = tone.Process(v / 4.5f) * velocity * Swell(t, seconds, 0.6f, 0.9f);
    }
    return s;
}

Signal Bass(float frequency, float velocity, float seconds) {
    const int n = Samples(seconds);
    Signal s(static_cast<std::size_t>(n));
    const Wavetable round({1, 0.25f, 0.08f});
    Decay pluck(0.15f, 0.35f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The gain starts near 1 and settles towards 0.65, which gives the note a plucked front.
        // Dividing by 1.33, the sum of the harmonics, keeps it within `velocity`.
        const float gain = Swell(t, seconds, 0.008f, 0.12f) * (0.65f + pluck.Next());
        s[static_cast<std::size_t>(i)] = round.At(frequency * t) * gain * velocity / 1.33f;
    }
    return s;
}

Signal SoftTone(float frequency, float velocity, float seconds) {
    const int n = Samples(seconds);
    Signal s(static_cast<std::size_t>(n));
    // Odd harmonics that fade faster the higher they are: the tone mellows as it dies away.
    const Wavetable sine({1});
    std::vector<Decay> overtones;
    // Harmonics 1, 3, 5 and 7 land at indices 0 to 3, which is why the sample loop looks them up
    // by h / 2.
    for (int h = 1; h <= 7; h += 2)
        overtones.emplace_back(seconds / static_cast<float>(h), 1.0f / static_cast<float>(h * h));
    // By the end this has fallen to about 0.05, and the swell takes the last 0.2 seconds down to
    // zero.
    Decay body(seconds / 3, velocity);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        float v = 0;
        for (int h = 1; h <= 7; h += 2)
            v += std::sin(kTwoPi * frequency * static_cast<float>(h) * t) *
                 overtones[static_cast<std::size_t>(h / 2)].Next();
        s[static_cast<std::size_t>(i)] = v * body.Next() * Swell(t, seconds, 0.01f, 0.2f);
    }
    return s;
}

Signal Kick(float velocity) {
    const int n = Samples(0.3f);
    Signal s(static_cast<std::size_t>(n));
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The pitch falls from 120 Hz towards 45 Hz, passing about 73 Hz after 30 ms. Because it
        // changes, the phase is summed step by step; multiplying the current frequency by t would
        // give the wrong pitch.
        phase += kTwoPi * (45 + 75 * std::exp(-t / 0.03f)) * kDt;
        s[static_cast<std::size_t>(i)] =
            std::sin(phase) * velocity * Strike(t, 0.002f, 0.09f) * Swell(t, 0.3f, 0.001f, 0.05f);
    }
    return s;
}

Signal Shaker(float velocity, std::uint32_t seed) {
    const int n = Samples(0.09f);
    Signal s(static_cast<std::size_t>(n));
    Noise noise(seed);
    Biquad band = Biquad::HighPass(5500, 0.8f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The rise outweighs the decay until 12 ms, where the gain peaks at about 0.62; by the end
        // it is below 0.03.
        const float gain = std::min(1.0f, t / 0.012f) * std::exp(-t / 0.025f);
        s[static_cast<std::size_t>(i)] = band.Process(noise.Next()) * gain * velocity;
    }
    return s;
}

}  // namespace Engine::Synth
