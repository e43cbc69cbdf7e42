#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/synth/signal.h"

namespace Engine::Synth {

// Frequency in Hz of a MIDI note number (69 is A4, 440 Hz).
float NoteFrequency(float midi);

// An exponentially decaying sine made by a two-pole recursion: no trigonometry per sample, which
// keeps struck and knocked sounds (many short partials) cheap to make.
class DampedSine {
public:
    DampedSine(float frequency, float decaySeconds, float gain);
    float Next();

private:
    float k_;   // 2 r cos(w)
    float r2_;  // r squared
    float y1_;
    float y2_;
};

// One note of each instrument the game's sounds are made of, as a mono signal that starts at the
// attack and ends when the note has died away. `velocity` is the loudness, 0 to 1.

// Wooden bars struck with a soft mallet: a warm fundamental with fast-fading overtones.
Signal Marimba(float frequency, float velocity);
// A small metal bell or music box tine (two-operator frequency modulation).
Signal Bell(float frequency, float velocity, float decaySeconds);
// A plucked string (a delay line fed with a noise burst), `brightness` 0 to 1.
Signal Pluck(float frequency, float velocity, float seconds, float brightness, std::uint32_t seed);
// A soft sustained chord tone that swells in and fades out over `seconds`.
Signal PadNote(float frequency, float velocity, float seconds);
// A round, plain bass note.
Signal Bass(float frequency, float velocity, float seconds);
// A mellow tone with a few odd overtones, fading over `seconds`.
Signal SoftTone(float frequency, float velocity, float seconds);
// A soft low drum and a light shaker.
Signal Kick(float velocity);
Signal Shaker(float velocity, std::uint32_t seed);

}  // namespace Engine::Synth
