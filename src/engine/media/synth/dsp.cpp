/*
 * Does the sample-by-sample arithmetic of sound making: tabulating waveforms, filtering, and
 * adding a room's echo. Filter coefficients and delay lines are set up once, outside the
 * per-sample paths, and a filter can be retuned between samples without losing its history. The
 * room sends one mono input through two separate sets of delay lines, one per ear. Filters and
 * delay lines carry state from sample to sample, so samples must be fed in time order, with one
 * object for each independent sound.
 */
#include "engine/media/synth/dsp.h"

#include <algorithm>
#include <cmath>

namespace Engine::Synth {

Wavetable::Wavetable(const std::vector<float>& harmonics) : table_(kSize + 1) {
    // The extra last entry closes the period, so that interpolation can read entry i + 1 without
    // wrapping. The sum is not normalised: harmonics {1, 0.25, 0.08} may reach up to 1.33, and the
    // caller scales for that.
    for (int i = 0; i <= kSize; ++i) {
        const double x = 2 * 3.14159265358979 * i / kSize;
        double v = 0;
        for (std::size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(static_cast<double>(h + 1) * x);
        table_[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
}

Biquad::Biquad(Kind kind, float frequency, float q) : kind_(kind), q_(q) {
    Retune(frequency);
}

Biquad Biquad::LowPass(float frequency, float q) {
    return {Kind::LowPass, frequency, q};
}
Biquad Biquad::HighPass(float frequency, float q) {
    return {Kind::HighPass, frequency, q};
}
Biquad Biquad::BandPass(float frequency, float q) {
    return {Kind::BandPass, frequency, q};
}

void Biquad::Retune(float frequency) {
    // Past half the sample rate sin(w) would turn negative and the filter would become unstable;
    // the clamp keeps w inside (0, pi).
    const float f = std::clamp(frequency, 10.0f, 0.45f * kSampleRate);
    const float w = kTwoPi * f / kSampleRate;
    const float alpha = std::sin(w) / (2 * q_);
    const float c = std::cos(w);
    const float a0 = 1 + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1 - c) / 2;
            b1_ = 1 - c;
            b2_ = (1 - c) / 2;
            break;
        case Kind::HighPass:
            b0_ = (1 + c) / 2;
            b1_ = -(1 + c);
            b2_ = (1 + c) / 2;
            break;
        case Kind::BandPass:
            b0_ = alpha;
            b1_ = 0;
            b2_ = -alpha;
            break;
    }
    // Dividing by a0 here saves Process a division per sample. It also gives the low-pass a gain
    // of exactly 1 at zero frequency.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

// Reads before it writes, so the delay is the buffer's full length. The low-pass in `store` sits
// inside the loop, so each pass round dulls the echo further.
float Reverb::Comb::Process(float x, float feedback, float damping) {
    const float out = buffer[at];
    store = out * (1 - damping) + store * damping;
    buffer[at] = x + store * feedback;
    if (++at == buffer.size()) at = 0;
    return out;
}

// A single 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one buffer length apart.
float Reverb::AllPass::Process(float x) {
    const float delayed = buffer[at];
    buffer[at] = x + delayed * 0.5f;
    if (++at == buffer.size()) at = 0;
    return delayed - x;
}

float Reverb::Channel::Process(float x, float feedback, float damping) {
    float sum = 0;
    for (Comb& c : combs)
        sum += c.Process(x, feedback, damping);
    for (AllPass& a : allPasses)
        sum = a.Process(sum);
    return sum;
}

// A room size of 0 to 1 maps to a feedback of 0.7 to 0.98; at 1 or more the echoes would not die
// away.
Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damping_(damping) {
    // Delay lengths at 44.1 kHz, mutually prime so that the echoes do not line up.
    constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
    constexpr int kAllPasses[] = {556, 441, 341};
    constexpr int kSpread = 23;
    for (Channel* ch : {&left_, &right_}) {
        const int spread = ch == &right_ ? kSpread : 0;
        for (int length : kCombs)
            ch->combs.push_back({std::vector<float>(static_cast<std::size_t>(length + spread)), 0, 0});
        for (int length : kAllPasses)
            ch->allPasses.push_back({std::vector<float>(static_cast<std::size_t>(length + spread)), 0});
    }
}

// Adds to what the outputs hold, so they must be initialised. The tail stays in the delay lines:
// feeding silence afterwards rings it out.
void Reverb::Run(const float* in, std::size_t count, float* left, float* right, float wet) {
    const float gain = wet * 0.12f;
    for (std::size_t i = 0; i < count; ++i) {
        const float l = left_.Process(in[i], feedback_, damping_);
        const float r = right_.Process(in[i], feedback_, damping_);
        left[i] += l * gain;
        right[i] += r * gain;
    }
}

void Reverb::Process(const Signal& in, Signal& left, Signal& right, float wet) {
    // The outputs only ever grow, with silence, and keep what they hold. They get no room for the
    // tail past the input's end.
    left.resize(std::max(left.size(), in.size()), 0.0f);
    right.resize(std::max(right.size(), in.size()), 0.0f);
    Run(in.data(), in.size(), left.data(), right.data(), wet);
}

}  // namespace Engine::Synth
