#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/audio_clip.h"

namespace Engine {

class Sound;
using SoundRef = std::shared_ptr<const Sound>;

// A clip with the name that recorders and logs show. A sound made by code synthesises its samples
// the first time they are needed, so that start-up does not wait for clips nobody has played yet; a
// sliced one can also be made a few steps a frame (Make). Main thread only: what plays holds its own
// reference to the samples (Samples), never the sound's.
class Sound {
public:
    static SoundRef FromClip(std::string name, AudioClip clip);
    static SoundRef Lazy(std::string name, std::function<AudioClip()> maker);
    static SoundRef Sliced(std::string name, std::function<std::unique_ptr<ClipMaker>()> start);

    const std::string& name() const { return name_; }
    // The samples, made now (whole) if they are not ready.
    const AudioClip& Clip() const { return *Samples(); }
    std::shared_ptr<const AudioClip> Samples() const;
    // Known without making the samples again once they were made.
    float Length() const;
    bool IsReady() const { return clip_ != nullptr; }
    void Prepare() const { Clip(); }
    // Moves the making on by up to `steps` steps of a sliced sound (any other is made whole); true
    // once the samples are ready.
    bool Make(int steps) const;
    // Lets the samples go if the sound can make them again (what plays keeps its own reference);
    // the next use makes them anew.
    void Forget() const;

private:
    void Keep(AudioClip clip) const;

    std::string name_;
    std::function<AudioClip()> maker_;
    std::function<std::unique_ptr<ClipMaker>()> start_;
    mutable std::unique_ptr<ClipMaker> making_;
    mutable std::shared_ptr<const AudioClip> clip_;
    mutable float length_ = -1.0f;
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
    // Called from the frame loop: an output that can rest while nothing plays (a device that wakes
    // for every buffer) does so here. Returns the seconds after which it wants to be called again,
    // or a negative number when only a new sound can change anything.
    virtual float Poll() { return -1.0f; }

    static AudioOutput& Current();
    // Installs an output; null restores the silent one. Returns the previous one.
    static std::unique_ptr<AudioOutput> SetCurrent(std::unique_ptr<AudioOutput> output);
};

}  // namespace Engine
