#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/toolkit/sound/mixer.h"
#include "engine/toolkit/sound/sound.h"

namespace Engine {

// Plays sounds on SDL's audio device: the game's own mixer fills the device's buffers from the
// clips as they are (the device is asked for 16-bit stereo at 44.1 kHz; SDL converts if the
// hardware wants another format), on SDL's audio thread, under the device's lock. An open device
// wakes its thread for every buffer, sound or not, so the device is closed once nothing has played
// for a few seconds and opened again by the next sound.
class SdlAudio final : public AudioOutput {
public:
    // Seconds of silence after which the device is closed.
    static constexpr float REST_AFTER_SECONDS = 3.0f;

    // Opens the audio device; null (after a warning) when there is none.
    static std::unique_ptr<SdlAudio> Open(float restAfterSeconds = REST_AFTER_SECONDS);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    int Play(const SoundRef& sound, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    float Poll() override;

    bool DeviceOpen() const { return device_ != 0; }

private:
    SdlAudio(int rate, float restAfterSeconds) : mixer_(rate), restAfter_(restAfterSeconds) {}
    bool OpenDevice();
    void CloseDevice();
    static void Fill(void* audio, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    Mixer mixer_;
    float restAfter_;
    std::optional<std::chrono::steady_clock::time_point> silentSince_;
    std::thread closing_;  // closes the device that rested
};

}  // namespace Engine
