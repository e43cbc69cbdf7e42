#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/audio_clip.h"

namespace Engine::Synth {

// The background music: calm loops of 20 to 40 seconds, one channel at 44.1 kHz (the output plays
// it on both sides), each ending where it can start again (notes and echoes that ring over the end
// are heard at the start). Levels leave room for the effects; the player adds its own music volume
// on top. An index out of range is taken modulo the count. Making one takes a good part of a second: a frame loop makes it a few steps a
// frame with MusicLoopMaker.
inline constexpr int kMusicLoopCount = 3;
AudioClip MusicLoop(int index);
// The name of the loop's clip file, where a build ships the loops it made ("music_0.clip").
std::string MusicLoopFileName(int index);

// Makes a music loop a step at a time (a few hundred steps); however it is sliced, the clip is the
// one MusicLoop gives. The loop is made from start to end a block at a time, straight into its
// 16-bit clip: besides the clip, only the notes that sound around the block (in 16 bits of their
// own) and what rings over the end into the loop's first seconds are kept while it is made.
class MusicLoopMaker final : public ClipMaker {
public:
    explicit MusicLoopMaker(int index);
    ~MusicLoopMaker() override;
    MusicLoopMaker(const MusicLoopMaker&) = delete;
    MusicLoopMaker& operator=(const MusicLoopMaker&) = delete;

    bool Step(int steps) override;
    AudioClip Take() override;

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
