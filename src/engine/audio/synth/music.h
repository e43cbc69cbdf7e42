#pragma once

#include "engine/base/audio_clip.h"

namespace Engine::Synth {

// The background music: calm loops of 20 to 40 seconds, stereo at 44.1 kHz, each ending where it
// can start again (notes and echoes that ring over the end are heard at the start). Levels leave
// room for the effects; the player adds its own music volume on top. An index out of range is taken
// modulo the count. Making one takes a good part of a second: do it after the first frame.
inline constexpr int kMusicLoopCount = 3;
AudioClip MusicLoop(int index);

}  // namespace Engine::Synth
