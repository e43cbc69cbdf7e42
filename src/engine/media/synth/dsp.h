#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/media/synth/signal.h"

namespace Engine::Synth {

// White noise in [-1, 1] from its own small generator: every clip is the same on every run, and
// making sounds never disturbs the game's shared random sequence.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// exp(-t / seconds) sample by sample, by multiplication instead of an exponential per sample.
class Decay {
public:
    explicit Decay(float seconds, float start = 1)
        : value_(start), factor_(std::exp(-1.0f / (seconds * kSampleRate))) {}
    // The value at the current sample; the next call gives the one after.
    float Next() {
        const float v = value_;
        // Stop at silence rather than sink into denormal numbers, which are slow to compute with.
        value_ = std::abs(value_) > 1e-20f ? value_ * factor_ : 0.0f;
        return v;
    }

private:
    float value_;
    float factor_;
};

// One period of a waveform given by the amplitudes of its harmonics, read with linear
// interpolation: oscillators that run for seconds cost a table look-up per sample, not a sine.
class Wavetable {
public:
    explicit Wavetable(const std::vector<float>& harmonics);
    // `phase` in cycles; any value, only its fractional part matters.
    float At(float phase) const {
        // floor() without a library call: phases stay far inside the range of int.
        int whole = static_cast<int>(phase);
        if (static_cast<float>(whole) > phase) --whole;
        const float p = (phase - static_cast<float>(whole)) * kSize;
        const int i = std::min(static_cast<int>(p), kSize - 1);
        const float f = p - static_cast<float>(i);
        return table_[static_cast<std::size_t>(i)] * (1 - f) + table_[static_cast<std::size_t>(i) + 1] * f;
    }

private:
    static constexpr int kSize = 4096;
    std::vector<float> table_;
};

// A second-order filter (the audio cookbook's forms), for shaping noise and tones.
class Biquad {
public:
    static Biquad LowPass(float frequency, float q = 0.707f);
    static Biquad HighPass(float frequency, float q = 0.707f);
    static Biquad BandPass(float frequency, float q);

    float Process(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        if (std::abs(y) < 1e-20f) y = 0;  // no denormal numbers in the tail
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    // Moves the corner frequency while keeping the state (for sweeps).
    void Retune(float frequency);

private:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float frequency, float q);

    Kind kind_;
    float q_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A small stereo room (parallel combs into series all-passes, after Schroeder and Moorer). The
// tuning differs slightly between the ears, which gives width.
class Reverb {
public:
    Reverb(float roomSize, float damping);
    // Adds the wet sound of `in` to `left` and `right`.
    void Process(const Signal& in, Signal& left, Signal& right, float wet);
    // Adds the wet sound of `count` samples of `in` to `left` and `right`. Successive calls carry on
    // where the last one stopped.
    void Run(const float* in, std::size_t count, float* left, float* right, float wet);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t at = 0;
        float store = 0;
        float Process(float x, float feedback, float damping);
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t at = 0;
        float Process(float x);
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
        float Process(float x, float feedback, float damping);
    };

    float feedback_;
    float damping_;
    Channel left_;
    Channel right_;
};

}  // namespace Engine::Synth
