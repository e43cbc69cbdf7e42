#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/audio_clip.h"

namespace Engine::Synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kTwoPi = 6.28318530718f;

// Sound being made: one channel of float samples, nominally in [-1, 1].
using Signal = std::vector<float>;

inline int Samples(float seconds) {
    return static_cast<int>(seconds * kSampleRate + 0.5f);
}

// Adds `source` times `gain` into `target` from sample `offset` on, growing `target` as needed.
void MixInto(Signal& target, const Signal& source, int offset, float gain = 1);


// Raised-cosine fades over the first and last `seconds`, so a clip starts and ends in silence.
void FadeEdges(Signal& signal, float fadeIn, float fadeOut);

// Scales the signal so that its largest absolute sample is `peak`; silence stays silent.
void Normalize(Signal& signal, float peak);

// Removes any constant offset (a step at the start of playback would click).
void RemoveDc(Signal& signal);

// A sample of the nominal range [-1, 1] as 16 bits, rounded half away from zero.
std::int16_t ToSample(float v);
AudioClip ToClip(const Signal& mono);

}  // namespace Engine::Synth
