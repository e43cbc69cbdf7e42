#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/toolkit/sound/sound.h"

namespace Engine {

// An output that plays nothing and writes down what it was asked to play; a voice counts as
// playing until its clip's length of game time has passed (looping voices until stopped). The
// headless backend and tests use it.
class RecordingOutput final : public AudioOutput {
public:
    struct Played {
        std::string name;
        float volume;
        bool loop;
        float time;  // game time when it started
    };

    int Play(const SoundRef& sound, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

    const std::vector<Played>& Log() const { return played_; }
    // The names played since the previous call.
    std::vector<std::string> TakeNames();
    int PlayingCount() const;

private:
    struct Voice {
        float endTime;
        bool loop;
    };
    std::vector<Played> played_;
    std::size_t taken_ = 0;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace Engine
