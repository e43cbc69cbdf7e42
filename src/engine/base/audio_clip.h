#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Sound in memory: signed 16-bit PCM, interleaved when there are two channels.
struct AudioClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    float Length() const {
        return channels > 0 && sampleRate > 0 ? static_cast<float>(samples.size()) / channels / sampleRate
                                              : 0.0f;
    }
};

}  // namespace Engine
