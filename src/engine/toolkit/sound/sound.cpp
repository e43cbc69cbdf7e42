#include "engine/toolkit/sound/audio_source.h"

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
    sound->clip_ = std::move(clip);
    return sound;
}

SoundRef Sound::Lazy(std::string name, std::function<AudioClip()> maker) {
    auto sound = std::make_shared<Sound>();
    sound->name_ = std::move(name);
    sound->maker_ = std::move(maker);
    return sound;
}

const AudioClip& Sound::Clip() const {
    if (!clip_) clip_ = maker_ ? maker_() : AudioClip{};
    return *clip_;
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
