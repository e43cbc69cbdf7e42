#include "engine/media/synth/music.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

#include "engine/media/synth/dsp.h"
#include "engine/media/synth/instruments.h"
#include "engine/media/synth/score.h"
#include "engine/media/synth/signal.h"

namespace Engine::Synth {
namespace {

enum class Voice { Marimba, Bell, Pluck, Pad, Bass };

// A loop: its tempo, its chords (one a bar), a lead tune, and how the band accompanies it.
struct Song {
    float bpm;
    std::string_view chords;
    std::string_view melody;
    Voice lead;
    float leadVelocity;
    Voice arpeggio;
    // Per eighth note: which chord tone the arpeggio plays (0 = root, 3 = root an octave up),
    // '.' for a rest.
    std::string_view arpeggioPattern;
    float arpeggioVelocity;
    float padVelocity;
    // Per beat: '1' the root, '5' the fifth, '8' the octave, '.' nothing.
    std::string_view bassPattern;
    bool drums;
    std::uint32_t seed;
};

constexpr Song kSongs[kMusicLoopCount] = {
    // A sunny walk in C major.
    {100, "C G Am F C G F C Am F C G F G C C",
     "E5/1 G5/1 A5/1 G5/1 D5/2 B4/1 D5/1 C5/1 E5/1 A5/1.5 G5/0.5 F5/2 -/2 "
     "E5/1 G5/1 C6/1 B5/0.5 A5/0.5 G5/2 D5/2 A5/1 G5/1 F5/1 E5/1 E5/3 -/1 "
     "-/1 A4/1 C5/1 E5/1 F5/1.5 E5/0.5 C5/2 G5/1 E5/1 G5/1 C6/1 B5/2 G5/2 "
     "A5/1 C6/1 A5/1 F5/1 G5/1 D5/1 B4/1 D5/1 C5/2 E5/1 G5/1 C5/3 -/1",
     Voice::Bell, 0.34f, Voice::Marimba, "0 2 1 2 3 2 1 2", 0.42f, 0.2f, "1 . 5 .", false, 11},
    // A slow music box in F major.
    {78, "F Dm Bb C F Am Bb C",
     "C6/1.5 A5/0.5 F5/2 D5/1 F5/1 A5/2 G5/1 F5/1 D5/1 F5/1 E5/2 G5/2 "
     "A5/1.5 C6/0.5 A5/1 F5/1 E5/2 C5/1 E5/1 D5/1 F5/1 G5/1 Bb5/1 G5/1 E5/1 C5/2",
     Voice::Bell, 0.4f, Voice::Pluck, "0 2 3 2 1 2 3 2", 0.3f, 0.26f, "1 . 5 .", false, 23},
    // A light-footed stroll in G major.
    {112, "G Em C D G Em Am D C D Bm Em C D G G",
     "B4/0.5 D5/0.5 G5/1 F#5/0.5 G5/0.5 A5/1 G5/1 E5/1 B4/2 C5/0.5 E5/0.5 G5/1 A5/0.5 G5/0.5 E5/1 "
     "F#5/2 D5/2 B5/1 A5/0.5 G5/0.5 D5/1 G5/1 E5/1.5 F#5/0.5 G5/2 A5/1 C6/1 B5/1 A5/1 F#5/3 -/1 "
     "E5/1 G5/1 C6/1.5 B5/0.5 A5/1 F#5/1 D5/2 D5/1 F#5/1 B5/1 A5/1 G5/2 E5/2 "
     "E5/0.5 G5/0.5 C6/1 B5/1 A5/1 A5/1 B5/0.5 A5/0.5 F#5/2 G5/2 B5/1 D6/1 G5/3 -/1",
     Voice::Marimba, 0.5f, Voice::Pluck, "0 2 1 2 0 2 1 2", 0.32f, 0.14f, "1 1 5 1", true, 37},
};

// Notes of one loop repeat a lot (the chords come round again and again): each distinct note is
// made once, at full loudness, and mixed in as often as it is played, at its own loudness.
class NoteCache {
public:
    const Signal& Get(Voice voice, int midi, float seconds) {
        const Key key{voice, midi, static_cast<int>(std::lround(seconds * 100))};
        auto it = notes_.find(key);
        if (it == notes_.end()) it = notes_.emplace(key, Make(voice, midi, seconds)).first;
        return it->second;
    }

private:
    using Key = std::tuple<Voice, int, int>;

    static Signal Make(Voice voice, int midi, float seconds) {
        const float f = NoteFrequency(static_cast<float>(midi));
        switch (voice) {
            case Voice::Marimba:
                return Marimba(f, 1);
            case Voice::Bell:
                return Bell(f, 1, 0.5f + 0.3f * std::min(seconds, 1.0f));
            case Voice::Pluck:
                return Pluck(f, 1, std::max(0.6f, seconds + 0.4f), 0.4f, static_cast<std::uint32_t>(midi));
            case Voice::Pad:
                return PadNote(f, 1, seconds);
            case Voice::Bass:
                return Bass(f, 1, seconds);
        }
        return {};
    }

    std::map<Key, Signal> notes_;
};

// Chord tone `index` of the arpeggio: the chord's notes from the root upwards, the last index the
// root an octave up.
int ArpeggioNote(const Chord& chord, int index) {
    const int size = static_cast<int>(chord.intervals.size());
    const int octave = index / size;
    return chord.root + chord.intervals[static_cast<std::size_t>(index % size)] + 12 * octave;
}

// Pad notes sit between G3 and F#4 whatever the root, so the chords move smoothly.
std::vector<int> PadVoicing(const Chord& chord) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        int n = chord.root + interval;
        while (n >= 67)
            n -= 12;
        while (n < 55)
            n += 12;
        notes.push_back(n);
    }
    return notes;
}

// One sound of the loop, placed in time: a note of an instrument, or a drum hit.
struct Event {
    enum class Kind { Note, Kick, Shaker } kind;
    Voice voice = Voice::Pad;
    int midi = 0;
    float seconds = 0;  // the note's length, or the shaker's loudness
    std::uint32_t seed = 0;
    int at = 0;  // the start, in samples
    float gain = 1, pan = 0, reverb = 0;
};

// The whole score of a song as events in the order they are mixed. The human timing and loudness
// draw from one sequence, so the order of the draws is spelled out statement by statement (the
// order of a call's arguments is up to the compiler) and the loops sound the same on every build,
// whatever slices the mixing is later cut into.
std::vector<Event> Arrange(const Song& song) {
    const std::vector<Chord> chords = ParseChords(song.chords);
    const float beat = 60 / song.bpm;
    Noise humanize(song.seed);
    // A player is never exactly on the grid: a few milliseconds and a little loudness either way.
    auto at = [&](float beats) {
        return std::max(0, Samples(beats * beat + 0.004f * humanize.Next()) + Samples(0.006f));
    };
    auto vary = [&](float velocity) { return velocity * (1 + 0.12f * humanize.Next()); };
    auto note = [](Voice voice, int midi, float seconds, int start, float gain, float pan, float reverb) {
        return Event{Event::Kind::Note, voice, midi, seconds, 0, start, gain, pan, reverb};
    };

    std::vector<Event> events;
    for (const ScoreNote& n : ParseMelody(song.melody)) {
        const float loudness = vary(song.leadVelocity);
        events.push_back(note(song.lead, n.midi, n.length * beat, at(n.beat), loudness, -0.25f, 0.5f));
    }
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const float barStart = static_cast<float>(bar) * 4;
        for (int pitch : PadVoicing(chord))
            events.push_back(note(Voice::Pad, pitch, 4 * beat + 0.7f, at(barStart), song.padVelocity,
                                  0.1f * static_cast<float>(pitch % 3 - 1), 0.4f));
        int eighth = 0;
        for (char c : song.arpeggioPattern) {
            if (c == ' ') continue;
            if (c >= '0' && c <= '9') {
                const float loudness = vary(song.arpeggioVelocity);
                events.push_back(note(song.arpeggio, ArpeggioNote(chord, c - '0'), beat / 2,
                                      at(barStart + 0.5f * static_cast<float>(eighth)), loudness, 0.3f,
                                      0.35f));
            }
            ++eighth;
        }
        int beatInBar = 0;
        for (char c : song.bassPattern) {
            if (c == ' ') continue;
            const int offset = c == '1' ? 0 : c == '5' ? 7 : c == '8' ? 12 : -1;
            if (offset >= 0)
                events.push_back(note(Voice::Bass, chord.root - 24 + offset, 0.9f * beat,
                                      at(barStart + static_cast<float>(beatInBar)), 0.55f, 0, 0.05f));
            ++beatInBar;
        }
        if (song.drums)
            for (int b = 0; b < 4; ++b) {
                if (b % 2 == 0)
                    events.push_back(
                        {Event::Kind::Kick, Voice::Pad, 0, 0.5f, 0, at(barStart + static_cast<float>(b))});
                const int start = at(barStart + static_cast<float>(b) + 0.5f);
                events.push_back({Event::Kind::Shaker, Voice::Pad, 0, vary(0.12f),
                                  song.seed + static_cast<std::uint32_t>(bar * 4 + b), start, 1, 0.4f, 0.1f});
            }
    }
    return events;
}

}  // namespace

// The loop's sound while it is being made: the dry mix in stereo, what goes to the reverb, the room
// the reverb rings in, and the notes made so far.
struct MusicLoopMaker::Mix {
    std::vector<Event> events;
    NoteCache notes;
    Signal left, right, send;
    Reverb hall{0.8f, 0.4f};

    explicit Mix(const Song& song) : events(Arrange(song)) {
        const float bars = static_cast<float>(ParseChords(song.chords).size());
        left.resize(static_cast<std::size_t>(Samples(bars * 4 * 60 / song.bpm)));
        right.resize(left.size());
        send.resize(left.size());
    }

    void Add(const Event& e) {
        const Signal drum = e.kind == Event::Kind::Kick     ? Kick(e.seconds)
                            : e.kind == Event::Kind::Shaker ? Shaker(e.seconds, e.seed)
                                                            : Signal();
        const Signal& s = e.kind == Event::Kind::Note ? notes.Get(e.voice, e.midi, e.seconds) : drum;
        // `pan` from -1 (left) to 1 (right).
        MixIntoLoop(left, s, e.at, e.gain * std::sqrt(0.5f * (1 - e.pan)));
        MixIntoLoop(right, s, e.at, e.gain * std::sqrt(0.5f * (1 + e.pan)));
        MixIntoLoop(send, s, e.at, e.gain * e.reverb);
    }
};

MusicLoopMaker::MusicLoopMaker(int index)
    : mix_(std::make_unique<Mix>(kSongs[((index % kMusicLoopCount) + kMusicLoopCount) % kMusicLoopCount])) {}

MusicLoopMaker::~MusicLoopMaker() = default;

bool MusicLoopMaker::Step(std::chrono::microseconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    while (stage_ != Stage::Done && !Work() && std::chrono::steady_clock::now() < deadline) {
    }
    return stage_ == Stage::Done;
}

bool MusicLoopMaker::Work() {
    // Slices of the passes over the whole loop: a second of sound each.
    constexpr std::size_t kSlice = 44100;
    Mix& mix = *mix_;
    switch (stage_) {
        case Stage::Events:
            mix.Add(mix.events[done_++]);
            if (done_ == mix.events.size()) {
                std::vector<Event>().swap(mix.events);
                mix.notes = NoteCache();  // every note is mixed in: free them
                Next(Stage::ReverbWarmUp);
            }
            return false;
        case Stage::ReverbWarmUp: {
            // The loop's end first, so that what rings over the end is heard at the start.
            const std::size_t warmUp = Reverb::LoopWarmUp(mix.send.size());
            const std::size_t count = std::min(kSlice, warmUp - done_);
            mix.hall.Run(mix.send.data() + mix.send.size() - warmUp + done_, count, nullptr, nullptr, 1);
            done_ += count;
            if (done_ == warmUp) Next(Stage::Reverb);
            return false;
        }
        case Stage::Reverb: {
            const std::size_t count = std::min(kSlice, mix.send.size() - done_);
            mix.hall.Run(mix.send.data() + done_, count, mix.left.data() + done_, mix.right.data() + done_,
                         1);
            done_ += count;
            if (done_ == mix.send.size()) {
                Signal().swap(mix.send);
                Next(Stage::LeftLevel);
            }
            return false;
        }
        case Stage::LeftLevel:
            RemoveDc(mix.left);
            Next(Stage::RightLevel);
            return true;
        case Stage::RightLevel:
            RemoveDc(mix.right);
            Next(Stage::Normalize);
            return true;
        case Stage::Normalize:
            Normalize(mix.left, mix.right, 0.6f);
            FadeEdges(mix.left, 0.01f, 0.01f);
            FadeEdges(mix.right, 0.01f, 0.01f);
            Next(Stage::Clip);
            return true;
        case Stage::Clip:
            clip_ = ToClip(mix.left, mix.right);
            mix_.reset();
            Next(Stage::Done);
            return true;
        case Stage::Done:
            return true;
    }
    return true;
}

void MusicLoopMaker::Next(Stage stage) {
    stage_ = stage;
    done_ = 0;
}

AudioClip MusicLoopMaker::Take() {
    return std::move(clip_);
}

AudioClip MusicLoop(int index) {
    MusicLoopMaker maker(index);
    while (!maker.Step(std::chrono::hours(1))) {
    }
    return maker.Take();
}

}  // namespace Engine::Synth
