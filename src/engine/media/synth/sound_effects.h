#pragma once

#include "engine/base/audio_clip.h"

namespace Engine::Synth {

// The game's sound effects, mono at 44.1 kHz. Every clip starts and ends in silence, stays well
// below full scale and is the same, sample for sample, every time it is made.

// A short soft tick for buttons.
AudioClip Click();

// A disc dropping into the board: a plastic clack on the frame with a tiny rattle as it settles.
// The variants differ in pitch and in how the disc settles, so that a run of moves does not sound
// mechanical; a variant out of range is taken modulo the count.
inline constexpr int kDiscDropVariants = 4;
AudioClip DiscDrop(int variant);

AudioClip Win();     // a bright rising arpeggio
AudioClip Lose();    // a gentle falling phrase
AudioClip Draw();    // two neutral notes
AudioClip Hint();    // a soft chime
AudioClip Revert();  // a quick reversed swish

}  // namespace Engine::Synth
