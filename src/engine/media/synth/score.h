#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Engine::Synth {

// A note of a tune, in beats from the start of the tune.
struct ScoreNote {
    float beat;
    float length;
    int midi;
};

// The MIDI number of a note name such as "C5", "F#4" or "Bb3" (C4 is 60); nothing for other text.
std::optional<int> NoteNumber(std::string_view name);

// A tune written as "name/beats" tokens separated by spaces ("E5/1 G5/0.5 -/2", "-" is a rest).
// Tokens that cannot be read are skipped.
std::vector<ScoreNote> ParseMelody(std::string_view text);

// The pitch classes of a chord above its root, from a name such as "C", "Am", "G7", "Fmaj7",
// "Dm7", "Bb", "F#m", "Csus2" or "Gsus4": the root's MIDI number in octave 4 and its intervals.
struct Chord {
    int root = 60;
    std::vector<int> intervals{0, 4, 7};
};
std::optional<Chord> ParseChord(std::string_view name);

// One chord name per bar, separated by spaces.
std::vector<Chord> ParseChords(std::string_view text);

}  // namespace Engine::Synth
