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

// Makes a clip a step at a time, so that a frame loop can spread the work over frames instead of
// stalling for it. A step takes a millisecond or so; however the work is cut, the clip is the same.
class ClipMaker {
public:
    virtual ~ClipMaker() = default;
    // Does up to `steps` steps (at least one); true once the clip is finished.
    virtual bool Step(int steps) = 0;
    // The finished clip (once).
    virtual AudioClip Take() = 0;
};

}  // namespace Engine
