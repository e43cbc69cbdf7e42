#include "engine/backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace Engine {
namespace {
constexpr int CHANNELS = 16;
}

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    int frequency = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlAudio>(new SdlAudio(frequency));
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_)
        Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudio::Chunk(const SoundRef& sound) {
    // Forget chunks of sounds that are gone (their address may be reused).
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.sound.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    auto found = chunks_.find(sound.get());
    if (found != chunks_.end()) return found->second.chunk;
    const AudioClip& clip = sound->Clip();
    if (clip.samples.empty() || clip.channels < 1 || clip.sampleRate <= 0) return nullptr;
    // Resample linearly to the device rate and spread to two channels.
    const std::size_t inFrames = clip.samples.size() / static_cast<std::size_t>(clip.channels);
    const double step = static_cast<double>(clip.sampleRate) / frequency_;
    const auto outFrames = static_cast<std::size_t>(inFrames / step);
    auto samples = std::make_unique<std::int16_t[]>(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = i * step;
        const std::size_t a = std::min(static_cast<std::size_t>(at), inFrames - 1);
        const std::size_t b = std::min(a + 1, inFrames - 1);
        const double k = at - static_cast<double>(a);
        for (int c = 0; c < 2; ++c) {
            const int source = std::min(c, clip.channels - 1);
            const double va = clip.samples[a * clip.channels + source],
                         vb = clip.samples[b * clip.channels + source];
            samples[i * 2 + c] = static_cast<std::int16_t>(va + (vb - va) * k);
        }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.get()),
                                         static_cast<Uint32>(outFrames * 2 * sizeof(std::int16_t)));
    if (!chunk) return nullptr;
    chunks_[sound.get()] = {sound, std::move(samples), chunk};
    return chunk;
}

int SdlAudio::Play(const SoundRef& sound, float volume, bool loop) {
    if (!sound) return 0;
    Mix_Chunk* chunk = Chunk(sound);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    channelVoice_[channel] = nextVoice_;
    return nextVoice_++;
}

int SdlAudio::Channel(int voice) const {
    for (const auto& [channel, id] : channelVoice_)
        if (id == voice) return channel;
    return -1;
}

void SdlAudio::Stop(int voice) {
    const int channel = Channel(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_.erase(channel);
}

bool SdlAudio::IsPlaying(int voice) const {
    const int channel = Channel(voice);
    return channel >= 0 && Mix_Playing(channel);
}

void SdlAudio::SetVolume(int voice, float volume) {
    const int channel = Channel(voice);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace Engine
