/*
 * Basic operations on a mono float signal, from mixing parts together to the final 16-bit clip.
 * All but ToSample and ToClip change the signal in place. Their order matters: removing the offset
 * after fading would move the silent ends away from zero.
 */
#include "engine/media/synth/signal.h"

#include <algorithm>
#include <cmath>

namespace Engine::Synth {
namespace {

float Peak(const Signal& s) {
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}

}  // namespace

std::int16_t ToSample(float v) {
    // Rounds half away from zero like lround, without the library call: it runs for every sample.
    // The sum is exact in double precision.
    const double x = static_cast<double>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    // The cast truncates toward zero, so each sign adds its half outward: 0.5 scales to 16383.5
    // and gives 16384, -0.5 gives -16384. The lowest result is -32767.
    return static_cast<std::int16_t>(x >= 0 ? static_cast<int>(x + 0.5) : -static_cast<int>(0.5 - x));
}

void MixInto(Signal& target, const Signal& source, int offset, float gain) {
    if (offset < 0) return;
    const std::size_t end = static_cast<std::size_t>(offset) + source.size();
    if (target.size() < end) target.resize(end, 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[static_cast<std::size_t>(offset) + i] += source[i] * gain;
}

void FadeEdges(Signal& signal, float fadeIn, float fadeOut) {
    const int n = static_cast<int>(signal.size());
    // Half the length at most, so the two fades never overlap in a short signal.
    const int in = std::min(Samples(fadeIn), n / 2);
    const int out = std::min(Samples(fadeOut), n / 2);
    // The gain is 0 at i = 0, which makes the outermost sample exactly zero.
    for (int i = 0; i < in; ++i)
        signal[static_cast<std::size_t>(i)] *=
            0.5f - 0.5f * std::cos(kTwoPi / 2 * static_cast<float>(i) / in);
    for (int i = 0; i < out; ++i)
        signal[static_cast<std::size_t>(n - 1 - i)] *=
            0.5f - 0.5f * std::cos(kTwoPi / 2 * static_cast<float>(i) / out);
}

void Normalize(Signal& signal, float peak) {
    const float current = Peak(signal);
    // Silence would divide by zero below.
    if (current <= 0) return;
    for (float& v : signal)
        v *= peak / current;
}

void RemoveDc(Signal& signal) {
    if (signal.empty()) return;
    double sum = 0;
    for (float v : signal)
        sum += v;
    const float mean = static_cast<float>(sum / static_cast<double>(signal.size()));
    for (float& v : signal)
        v -= mean;
}

AudioClip ToClip(const Signal& mono) {
    AudioClip clip;
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    clip.samples.reserve(mono.size());
    for (float v : mono)
        clip.samples.push_back(ToSample(v));
    return clip;
}

}  // namespace Engine::Synth
