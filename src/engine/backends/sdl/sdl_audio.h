#pragma once

#include <map>
#include <memory>

#include "engine/toolkit/sound/sound.h"

struct Mix_Chunk;

namespace Engine {

// Plays sounds through SDL_mixer, one mixer channel per voice. Clips are converted to the
// device's stereo format once and kept while their sound lives.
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
    SdlAudio(int frequency) : frequency_(frequency) {}
    Mix_Chunk* Chunk(const SoundRef& sound);
    int Channel(int voice) const;

    struct CachedChunk {
        std::weak_ptr<const Sound> sound;
        std::unique_ptr<std::int16_t[]> samples;
        Mix_Chunk* chunk = nullptr;
    };
    int frequency_;
    std::map<const Sound*, CachedChunk> chunks_;
    // Voice id per mixer channel; a voice is playing while its channel still carries its id.
    std::map<int, int> channelVoice_;
    int nextVoice_ = 1;
};

}  // namespace Engine
