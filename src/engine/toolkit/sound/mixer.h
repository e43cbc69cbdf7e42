#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/toolkit/sound/sound.h"

namespace Engine {

// Mixes the voices that play into 16-bit stereo at one rate, straight from the sounds' clips (no
// copy of them is made): mono clips go to both ears, clips at another rate are resampled linearly,
// each voice has its volume, and the sum is clamped to the 16-bit range. A voice keeps its samples
// alive while it plays, even when the sound is gone. Not thread-safe: the audio backend locks
// around every call.
class Mixer {
public:
    explicit Mixer(int sampleRate, std::size_t mostVoices = 16) : rate_(sampleRate), mostVoices_(mostVoices) {}

    // Starts a voice and returns its id (0 when the sound has no samples). With all voices busy the
    // oldest one makes way.
    int Play(const SoundRef& sound, float volume, bool loop);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    void SetVolume(int voice, float volume);
    // Nothing plays: every buffer would be silence.
    bool Silent() const { return voices_.empty(); }
    // Writes `frames` stereo frames (interleaved left, right) and moves the voices on.
    void Mix(std::int16_t* out, std::size_t frames);

private:
    struct Voice {
        int id;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in frames of the clip
        double step;      // clip frames per output frame
        float volume;
        bool loop;
    };
    // Adds `frames` of the voice to the sum and moves it on: a clip at the mixer's rate, or another.
    void MixAtRate(Voice& v, std::size_t frames);
    void MixResampled(Voice& v, std::size_t frames);

    int rate_;
    std::size_t mostVoices_;
    std::vector<Voice> voices_;
    std::vector<float> sum_;
    int nextId_ = 1;
};

}  // namespace Engine
