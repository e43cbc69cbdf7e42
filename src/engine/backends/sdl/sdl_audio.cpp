#include "engine/backends/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/base/log.h"

namespace Engine {
namespace {

constexpr int RATE = 44100;
constexpr Uint16 BUFFER_FRAMES = 1024;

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

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(RATE));
    SDL_AudioSpec wanted{};
    wanted.freq = RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudio::Fill;
    wanted.userdata = audio.get();
    SDL_AudioSpec obtained;
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audio->device_ == 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* audio, unsigned char* stream, int bytes) {
    auto* self = static_cast<SdlAudio*>(audio);
    self->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                     static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

int SdlAudio::Play(const SoundRef& sound, float volume, bool loop) {
    // A clip made on first use is made here, on the main thread, before the audio thread sees it.
    if (!sound || sound->Clip().samples.empty()) return 0;
    const Locked lock(device_);
    return mixer_.Play(sound, volume, loop);
}

void SdlAudio::Stop(int voice) {
    const Locked lock(device_);
    mixer_.Stop(voice);
}

bool SdlAudio::IsPlaying(int voice) const {
    const Locked lock(device_);
    return mixer_.IsPlaying(voice);
}

void SdlAudio::SetVolume(int voice, float volume) {
    const Locked lock(device_);
    mixer_.SetVolume(voice, volume);
}

}  // namespace Engine
