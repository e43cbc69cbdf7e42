#pragma once

#include <memory>

#include "engine/toolkit/sound/mixer.h"
#include "engine/toolkit/sound/sound.h"

namespace Engine {

// Plays sounds on SDL's audio device: the game's own mixer fills the device's buffers from the
// clips as they are (the device is asked for 16-bit stereo at 44.1 kHz; SDL converts if the
// hardware wants another format), on SDL's audio thread, under the device's lock.
class SdlAudio final : public AudioOutput {
public:
    // Opens the audio device; null (after a warning) when there is none.
    static std::unique_ptr<SdlAudio> Open();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    int Play(const SoundRef& sound, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

private:
    explicit SdlAudio(int rate) : mixer_(rate) {}
    static void Fill(void* audio, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    Mixer mixer_;
};

}  // namespace Engine
