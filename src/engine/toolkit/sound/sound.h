#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/audio_clip.h"

namespace Engine {

class Sound;
using SoundRef = std::shared_ptr<const Sound>;

// A clip with the name that recorders and logs show. A sound made from a maker synthesises its
// samples the first time they are needed (or when Prepare asks), so that start-up does not wait
// for clips nobody has played yet.
class Sound {
public:
    static SoundRef FromClip(std::string name, AudioClip clip);
    static SoundRef Lazy(std::string name, std::function<AudioClip()> maker);

    const std::string& name() const { return name_; }
    const AudioClip& Clip() const;
    float Length() const { return Clip().Length(); }
    bool IsReady() const { return clip_.has_value(); }
    void Prepare() const { Clip(); }
    // Gives the sound samples made elsewhere (a slice at a time, over frames), unless it has some.
    void Provide(AudioClip clip) const {
        if (!clip_) clip_ = std::move(clip);
    }

private:
    std::string name_;
    std::function<AudioClip()> maker_;
    mutable std::optional<AudioClip> clip_;
};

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
