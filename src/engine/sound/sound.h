#pragma once

#include <memory>
#include <string>

#include "engine/base/audio_clip.h"

namespace Engine {

// A clip with the name that recorders and logs show.
struct Sound {
    std::string name;
    AudioClip clip;

    float Length() const { return clip.Length(); }
};

using SoundRef = std::shared_ptr<const Sound>;

// Where sources play: the desktop's mixer, or the headless recorder.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts a voice and returns its id (0 when nothing could be played).
    virtual int Play(const SoundRef& sound, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;

    static AudioOutput& Current();
    // Installs an output; null restores the silent one. Returns the previous one.
    static std::unique_ptr<AudioOutput> SetCurrent(std::unique_ptr<AudioOutput> output);
};

}  // namespace Engine
