#pragma once

#include <map>
#include <memory>

#include "engine/toolkit/sound/sound.h"

namespace Engine {

// Plays sounds through Web Audio. Each clip becomes an audio buffer the first time it is played
// and is let go when its sound is gone; each voice is a buffer source with its own gain.
class WebAudio final : public AudioOutput {
public:
    // Null (after a warning) when the browser has no Web Audio.
    static std::unique_ptr<WebAudio> Open();

    int Play(const SoundRef& sound, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

private:
    WebAudio() = default;
    // The clip's buffer id on the page, uploading it the first time; 0 when it has no samples.
    int Buffer(const SoundRef& sound);

    struct Uploaded {
        std::weak_ptr<const Sound> sound;
        int id = 0;
    };
    std::map<const Sound*, Uploaded> buffers_;
    int nextBuffer_ = 1;
    int nextVoice_ = 1;
};

}  // namespace Engine
