#include "engine/backends/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/base/log.h"

namespace Engine {
namespace {

constexpr int RATE = 44100;
// 46 ms a buffer: the device's thread wakes 21 times a second while music plays (at 1024 frames it
// cost a waiting game a third more CPU), and an effect still starts well within what the eye
// takes for the moment it sees.
constexpr Uint16 BUFFER_FRAMES = 2048;

// Holds the device's lock while the main thread changes the voices.
class Locked {
public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(float restAfterSeconds) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(RATE, restAfterSeconds));
    // Opened now to know there is a device; like any silent device, it closes after a few seconds.
    if (!audio->OpenDevice()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (closing_.joinable()) closing_.join();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice() {
    // The device closing may still be filling a last buffer from the mixer.
    if (closing_.joinable()) closing_.join();
    SDL_AudioSpec wanted{};
    wanted.freq = RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudio::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    silentSince_.reset();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::CloseDevice() {
    // SDL waits for the device's thread to finish its buffers, a tenth of a second or so: not on
    // the frame loop's thread. Nothing plays on a closed device, so no call looks at the mixer
    // until a sound opens a device again.
    closing_ = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
    device_ = 0;
}

void SdlAudio::Fill(void* audio, unsigned char* stream, int bytes) {
    auto* self = static_cast<SdlAudio*>(audio);
    self->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                     static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

int SdlAudio::Play(const SoundRef& sound, float volume, bool loop) {
    // A clip made on first use is made here, on the main thread, before the audio thread sees it.
    if (!sound || sound->Clip().samples.empty()) return 0;
    if (device_ == 0 && !OpenDevice()) return 0;
    silentSince_.reset();
    const Locked lock(device_);
    return mixer_.Play(sound, volume, loop);
}

void SdlAudio::Stop(int voice) {
    if (device_ == 0) return;
    const Locked lock(device_);
    mixer_.Stop(voice);
}

bool SdlAudio::IsPlaying(int voice) const {
    if (device_ == 0) return false;
    const Locked lock(device_);
    return mixer_.IsPlaying(voice);
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (device_ == 0) return;
    const Locked lock(device_);
    mixer_.SetVolume(voice, volume);
}

float SdlAudio::Poll() {
    if (device_ == 0) return -1.0f;
    bool silent = false;
    {
        const Locked lock(device_);
        silent = mixer_.Silent();
    }
    const auto now = std::chrono::steady_clock::now();
    if (!silent) {
        silentSince_.reset();
        return restAfter_;
    }
    if (!silentSince_) silentSince_ = now;
    const float silentFor = std::chrono::duration<float>(now - *silentSince_).count();
    if (silentFor < restAfter_) return restAfter_ - silentFor;
    CloseDevice();
    return -1.0f;
}

}  // namespace Engine
