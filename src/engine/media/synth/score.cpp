/*
 * Turns short text scores into notes and chords. The text is split at spaces, and PitchClass
 * strips the pitch letter and its accidental from the front of a name, so its callers go on with
 * what is left: an octave number for a note, a quality suffix for a chord. Words that cannot be
 * read are dropped without an error.
 */
#include "engine/media/synth/score.h"

#include <charconv>

#include "engine/base/parse_number.h"

namespace Engine::Synth {
namespace {

// Semitones of each letter above C.
std::optional<int> LetterOffset(char letter) {
    constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (letter < 'A' || letter > 'G') return std::nullopt;
    return kOffsets[letter - 'A'];
}

// Reads a letter and an optional sharp or flat from the front of `text`.
std::optional<int> PitchClass(std::string_view& text) {
    if (text.empty()) return std::nullopt;
    std::optional<int> pc = LetterOffset(text[0]);
    if (!pc) return std::nullopt;
    text.remove_prefix(1);
    // The result can leave the range 0 to 11: Cb gives -1 and B# gives 12, so Cb4 becomes 59, just
    // below C4.
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        *pc += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    return pc;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // The last word has no space after it; min turns npos into the length of the rest.
        const std::size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

}  // namespace

std::optional<int> NoteNumber(std::string_view name) {
    const std::optional<int> pc = PitchClass(name);
    int octave = 0;
    if (!pc || name.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), octave);
    // The number must use up the whole rest of the name, so "C4x" is refused.
    if (error != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9)
        return std::nullopt;
    return 12 * (octave + 1) + *pc;
}

std::vector<ScoreNote> ParseMelody(std::string_view text) {
    std::vector<ScoreNote> notes;
    float beat = 0;
    for (std::string_view word : Words(text)) {
        const std::size_t slash = word.find('/');
        if (slash == std::string_view::npos) continue;
        const std::optional<float> parsed = ParseFloat(word.substr(slash + 1));
        if (!parsed || *parsed <= 0) continue;
        const float length = *parsed;
        const std::string_view name = word.substr(0, slash);
        if (name != "-") {
            const std::optional<int> midi = NoteNumber(name);
            // A skipped token takes no time, so the notes after it start earlier.
            if (!midi) continue;
            notes.push_back({beat, length, *midi});
        }
        // "E5/1 G5/0.5 -/2" puts notes at beats 0 and 1 and leaves beat at 3.5.
        beat += length;
    }
    return notes;
}

std::optional<Chord> ParseChord(std::string_view name) {
    const std::optional<int> pc = PitchClass(name);
    if (!pc) return std::nullopt;
    struct Quality {
        std::string_view suffix;
        std::vector<int> intervals;
    };
    const Quality qualities[] = {
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}}, {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}},
    };
    // The suffix must match in full. In "Bb" the flat is already taken, which leaves the empty
    // suffix: a major chord on 70.
    for (const Quality& q : qualities)
        if (name == q.suffix) return Chord{60 + *pc, q.intervals};
    return std::nullopt;
}

std::vector<Chord> ParseChords(std::string_view text) {
    std::vector<Chord> chords;
    for (std::string_view word : Words(text))
        if (std::optional<Chord> chord = ParseChord(word)) chords.push_back(*chord);
    return chords;
}

}  // namespace Engine::Synth
