#include "engine/toolkit/sound/audio_source.h"

#include "engine/base/device.h"

namespace Engine {
namespace {

// The output used when no backend installed one: everything is silent and finishes at once.
class SilentOutput final : public AudioOutput {
public:
    int Play(const SoundRef&, float, bool) override { return 0; }
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }
    void SetVolume(int, float) override {}
};

std::unique_ptr<AudioOutput>& Slot() {
    static std::unique_ptr<AudioOutput> current = std::make_unique<SilentOutput>();
    return current;
}

}  // namespace

SoundRef Sound::FromClip(std::string name, AudioClip clip) {
    auto sound = std::make_shared<Sound>();
    sound->name_ = std::move(name);
    sound->Keep(std::move(clip));
    return sound;
}

SoundRef Sound::Lazy(std::string name, std::function<AudioClip()> maker) {
    auto sound = std::make_shared<Sound>();
    sound->name_ = std::move(name);
    sound->maker_ = std::move(maker);
    return sound;
}

SoundRef Sound::Sliced(std::string name, std::function<std::unique_ptr<ClipMaker>()> start) {
    auto sound = std::make_shared<Sound>();
    sound->name_ = std::move(name);
    sound->start_ = std::move(start);
    return sound;
}

void Sound::Keep(AudioClip clip) const {
    length_ = clip.Length();
    clip_ = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> Sound::Samples() const {
    while (!Make(1 << 20)) {
    }
    return clip_;
}

float Sound::Length() const {
    return length_ >= 0.0f ? length_ : Clip().Length();
}

bool Sound::Make(int steps) const {
    if (clip_) return true;
    if (start_) {
        if (!making_) making_ = start_();
        if (!making_) {
            Keep({});
            return true;
        }
        if (!making_->Step(steps)) return false;
        Keep(making_->Take());
        making_.reset();
        // Making took several times the memory the clip keeps.
        Device::Current().ReleaseFreedMemory();
    } else {
        Keep(maker_ ? maker_() : AudioClip{});
    }
    return true;
}

void Sound::Forget() const {
    if (!maker_ && !start_) return;
    clip_.reset();
    making_.reset();
}

AudioOutput& AudioOutput::Current() {
    return *Slot();
}

std::unique_ptr<AudioOutput> AudioOutput::SetCurrent(std::unique_ptr<AudioOutput> output) {
    auto previous = std::move(Slot());
    Slot() = output ? std::move(output) : std::make_unique<SilentOutput>();
    return previous;
}

void AudioSource::Play() {
    Stop();
    if (clip) voice_ = AudioOutput::Current().Play(clip, volume, loop);
}

void AudioSource::Stop() {
    if (voice_ != 0) AudioOutput::Current().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && AudioOutput::Current().IsPlaying(voice_);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (voice_ != 0) AudioOutput::Current().SetVolume(voice_, value);
}

}  // namespace Engine
