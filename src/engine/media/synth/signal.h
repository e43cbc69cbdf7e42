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

// Adds `source` into a loop: samples that run past the end come back in at the start, so a note
// that rings over the loop point is heard at the beginning of the next pass.
void MixIntoLoop(Signal& loop, const Signal& source, int offset, float gain = 1);

// Raised-cosine fades over the first and last `seconds`, so a clip starts and ends in silence.
void FadeEdges(Signal& signal, float fadeIn, float fadeOut);

// Scales the signal so that its largest absolute sample is `peak`; silence stays silent.
void Normalize(Signal& signal, float peak);
void Normalize(Signal& left, Signal& right, float peak);

// Removes any constant offset (a step at the start of playback would click).
void RemoveDc(Signal& signal);

AudioClip ToClip(const Signal& mono);
AudioClip ToClip(const Signal& left, const Signal& right);

}  // namespace Engine::Synth
