#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "engine/base/audio_clip.h"

namespace Engine::Synth {

// The background music: calm loops of 20 to 40 seconds, stereo at 44.1 kHz, each ending where it
// can start again (notes and echoes that ring over the end are heard at the start). Levels leave
// room for the effects; the player adds its own music volume on top. An index out of range is taken
// modulo the count. Making one takes a good part of a second: do it after the first frame, a slice a
// frame with MusicLoopMaker.
inline constexpr int kMusicLoopCount = 3;
AudioClip MusicLoop(int index);

// Makes a music loop a slice at a time, so that a frame loop can spread the work over frames
// instead of stalling for it. However it is sliced, the clip is the one MusicLoop gives. The loop is
// made from start to end a block at a time, straight into its 16-bit clip: only the notes that
// sound around the block and the loop's first seconds (where what rings over the end comes back)
// are kept as floating-point sound while it is made.
class MusicLoopMaker {
public:
    explicit MusicLoopMaker(int index);
    ~MusicLoopMaker();
    MusicLoopMaker(const MusicLoopMaker&) = delete;
    MusicLoopMaker& operator=(const MusicLoopMaker&) = delete;

    // Works until `budget` has passed (at least one step, which takes a few milliseconds at most);
    // true once the clip is finished.
    bool Step(std::chrono::microseconds budget);
    // The finished clip (once).
    AudioClip Take();

private:
    enum class Stage { Mix, Ring, Finish, Done };
    struct Mix;

    // One step of the current stage: a block of the loop.
    void Work();

    std::unique_ptr<Mix> mix_;
    Stage stage_ = Stage::Mix;
    std::size_t done_ = 0;  // samples of the current stage
    AudioClip clip_;
};

}  // namespace Engine::Synth
