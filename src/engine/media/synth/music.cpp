#include "engine/media/synth/music.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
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

// Rounds half away from zero as std::lround does, without the library call: it runs for every sample.
// The sum is exact in double precision.
int Round(float v) {
    const double x = v;
    return x >= 0 ? static_cast<int>(x + 0.5) : -static_cast<int>(0.5 - x);
}

// A made sound kept as 16 bits of its own loudest sample while the loop is made: half the memory of
// floating-point sound, far below what the loop's own 16 bits can tell.
class Sound16 {
public:
    explicit Sound16(const Signal& sound) {
        float peak = 0;
        for (float v : sound)
            peak = std::max(peak, std::abs(v));
        scale_ = peak > 0 ? peak / 32767.0f : 1.0f;
        samples_.reserve(sound.size());
        for (float v : sound)
            samples_.push_back(static_cast<std::int16_t>(Round(v / scale_)));
    }
    std::size_t size() const { return samples_.size(); }
    float operator[](std::size_t i) const { return static_cast<float>(samples_[i]) * scale_; }

private:
    std::vector<std::int16_t> samples_;
    float scale_;
};

// Notes of one loop repeat a lot (the chords come round again and again): a note is made once, at
// full loudness, and mixed in as often as it is played, at its own loudness. Notes that are not
// sounding are let go, the longest unused first, once the kept ones take more than MOST_BYTES, and
// made again if they are played again.
class NoteCache {
public:
    using Key = std::tuple<Voice, int, int>;
    static constexpr std::size_t MOST_BYTES = 3 << 19;

    static Key KeyOf(Voice voice, int midi, float seconds) {
        return {voice, midi, static_cast<int>(std::lround(seconds * 100))};
    }

    // A note that starts sounding; valid until it is Released.
    const Sound16& Take(Voice voice, int midi, float seconds) {
        const Key key = KeyOf(voice, midi, seconds);
        auto it = notes_.find(key);
        if (it == notes_.end()) {
            Trim();
            it = notes_.emplace(key, Entry{Sound16(Make(voice, midi, seconds))}).first;
            bytes_ += it->second.sound.size() * sizeof(std::int16_t);
        }
        ++it->second.sounding;
        it->second.lastUsed = ++uses_;
        return it->second.sound;
    }
    bool Has(const Key& key) const { return notes_.contains(key); }
    void Release(const Key& key) {
        if (auto it = notes_.find(key); it != notes_.end()) --it->second.sounding;
    }

private:
    struct Entry {
        Sound16 sound;
        int sounding = 0;
        long lastUsed = 0;
    };

    void Trim() {
        while (bytes_ > MOST_BYTES) {
            auto oldest = notes_.end();
            for (auto it = notes_.begin(); it != notes_.end(); ++it)
                if (it->second.sounding == 0 && (oldest == notes_.end() || it->second.lastUsed < oldest->second.lastUsed))
                    oldest = it;
            if (oldest == notes_.end()) return;
            bytes_ -= oldest->second.sound.size() * sizeof(std::int16_t);
            notes_.erase(oldest);
        }
    }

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

    std::map<Key, Entry> notes_;
    std::size_t bytes_ = 0;
    long uses_ = 0;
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
    float gain = 1, reverb = 0;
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
    auto note = [](Voice voice, int midi, float seconds, int start, float gain, float reverb) {
        return Event{Event::Kind::Note, voice, midi, seconds, 0, start, gain, reverb};
    };

    std::vector<Event> events;
    for (const ScoreNote& n : ParseMelody(song.melody)) {
        const float loudness = vary(song.leadVelocity);
        events.push_back(note(song.lead, n.midi, n.length * beat, at(n.beat), loudness, 0.5f));
    }
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const float barStart = static_cast<float>(bar) * 4;
        for (int pitch : PadVoicing(chord))
            events.push_back(note(Voice::Pad, pitch, 4 * beat + 0.7f, at(barStart), song.padVelocity, 0.4f));
        int eighth = 0;
        for (char c : song.arpeggioPattern) {
            if (c == ' ') continue;
            if (c >= '0' && c <= '9') {
                const float loudness = vary(song.arpeggioVelocity);
                events.push_back(note(song.arpeggio, ArpeggioNote(chord, c - '0'), beat / 2,
                                      at(barStart + 0.5f * static_cast<float>(eighth)), loudness, 0.35f));
            }
            ++eighth;
        }
        int beatInBar = 0;
        for (char c : song.bassPattern) {
            if (c == ' ') continue;
            const int offset = c == '1' ? 0 : c == '5' ? 7 : c == '8' ? 12 : -1;
            if (offset >= 0)
                events.push_back(note(Voice::Bass, chord.root - 24 + offset, 0.9f * beat,
                                      at(barStart + static_cast<float>(beatInBar)), 0.55f, 0.05f));
            ++beatInBar;
        }
        if (song.drums)
            for (int b = 0; b < 4; ++b) {
                if (b % 2 == 0)
                    events.push_back(
                        {Event::Kind::Kick, Voice::Pad, 0, 0.5f, 0, at(barStart + static_cast<float>(b))});
                const int start = at(barStart + static_cast<float>(b) + 0.5f);
                events.push_back({Event::Kind::Shaker, Voice::Pad, 0, vary(0.12f),
                                  song.seed + static_cast<std::uint32_t>(bar * 4 + b), start, 1, 0.1f});
            }
    }
    return events;
}

}  // namespace

// How the loop is made: its samples in blocks, from start to end. A block mixes the sounds that
// play in it (dry, and what goes to the room), runs the room over it and stores the result straight
// into the 16-bit clip at a scale with room to spare. What rings on past the loop's end, and the
// room's echo of the end, are kept as floating-point sound and added to its start. Then the levels
// of the whole loop are known: the offset is taken away, the loudest sample is brought to 0.6, the
// edges fade, and the clip gets its final 16-bit samples.
constexpr std::size_t kBlock = 4096;
// How long what comes back round lasts: long enough for the room to forget (4 s) and for any note
// to ring out over the end (a pad is the longest, under 4 s).
constexpr float kHeadSeconds = 6.0f;
// While it is made, 1.0 is stored as this: peaks of the mix stay below 2, the range holds 4.
constexpr float kProvisionalScale = 8192.0f;
constexpr float kPeak = 0.6f;
constexpr float kFade = 0.01f;
// The loop is one channel, which the output plays on both sides: the room's two sides are heard
// together, each at the level it has beside a dry sound placed in the middle.
constexpr float kRoomSide = 0.70710678f;

struct MusicLoopMaker::Mix {
    struct Playing {
        const Event* event;
        const Sound16* sound;
        std::shared_ptr<const Sound16> drum;  // a drum hit is made for its event alone
        NoteCache::Key note;
        std::size_t played = 0;
    };

    std::vector<Event> events;  // by start
    std::size_t nextEvent = 0;
    std::vector<Playing> playing;
    NoteCache notes;
    Reverb hall{0.8f, 0.4f};
    std::size_t length;
    std::size_t head;
    Signal dry, send, roomLeft, roomRight;  // the current block
    Signal overDry, overSend;               // what plays on past the end, from the start
    double sum = 0;                         // of every stored sample
    float low = 0, high = 0;                // the extremes of the stored samples
    float mean = 0;
    float gain = 1;

    explicit Mix(const Song& song) : events(Arrange(song)) {
        const float bars = static_cast<float>(ParseChords(song.chords).size());
        length = static_cast<std::size_t>(Samples(bars * 4 * 60 / song.bpm));
        head = std::min(length, static_cast<std::size_t>(Samples(kHeadSeconds)));
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
        overDry.assign(head, 0.0f);
        overSend.assign(head, 0.0f);
    }

    // Starts the sounds that begin before `end` (with the last block, the ones at the very end too,
    // all of them past it), making one new sound at most: a step stays short. True once all started.
    bool StartUntil(std::size_t end) {
        const bool last = end == length;
        while (nextEvent < events.size() && (last || static_cast<std::size_t>(events[nextEvent].at) < end))
            if (Start(events[nextEvent++])) return false;
        return true;
    }

    // Mixes the sounds that play in [from, from + count), started by StartUntil, into the block,
    // and what plays past the loop's end into the start's overflow.
    void MixBlock(std::size_t from, std::size_t count) {
        for (Signal* s : {&dry, &send})
            s->assign(count, 0.0f);
        for (Playing& p : playing) {
            const Event& e = *p.event;
            const float wet = e.gain * e.reverb;
            const std::size_t start = static_cast<std::size_t>(e.at);
            for (; p.played < p.sound->size(); ++p.played) {
                const std::size_t t = start + p.played;
                if (t >= from + count && t < length) break;
                const float v = (*p.sound)[p.played];
                if (t < length) {
                    dry[t - from] += v * e.gain;
                    send[t - from] += v * wet;
                } else if (t - length < head) {
                    overDry[t - length] += v * e.gain;
                    overSend[t - length] += v * wet;
                }
            }
        }
        std::erase_if(playing, [this](const Playing& p) {
            if (p.played < p.sound->size()) return false;
            if (p.event->kind == Event::Kind::Note) notes.Release(p.note);
            return true;
        });
    }

    // Runs the room over `count` samples of what is sent to it, carrying on from the last call.
    void RunRoom(const float* sent, std::size_t count) {
        roomLeft.assign(count, 0.0f);
        roomRight.assign(count, 0.0f);
        hall.Run(sent, count, roomLeft.data(), roomRight.data(), 1);
    }
    // Sample `i` of the block: the dry sound with the room's.
    float Block(std::size_t i) const { return dry[i] + kRoomSide * (roomLeft[i] + roomRight[i]); }

    // Starts a sound; true when it had to be made.
    bool Start(const Event& e) {
        Playing p{&e, nullptr, nullptr, NoteCache::KeyOf(e.voice, e.midi, e.seconds)};
        bool made = true;
        if (e.kind == Event::Kind::Note) {
            made = !notes.Has(p.note);
            p.sound = &notes.Take(e.voice, e.midi, e.seconds);
        } else {
            p.drum = std::make_shared<const Sound16>(e.kind == Event::Kind::Kick ? Kick(e.seconds)
                                                                               : Shaker(e.seconds, e.seed));
            p.sound = p.drum.get();
        }
        playing.push_back(std::move(p));
        return made;
    }

    // Stores the block's sound at [from, from + count) in the clip. The first seconds are counted in
    // the levels only once what comes back round is added to them (AddToStart).
    void Store(std::size_t from, std::size_t count, AudioClip& clip) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t t = from + i;
            const float stored = Keep(clip.samples[t], Block(i));
            if (t >= head) Count(stored);
        }
    }

    // Adds the block of what comes back round to the stored start at [from, from + count).
    void AddToStart(std::size_t from, std::size_t count, AudioClip& clip) {
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t& sample = clip.samples[from + i];
            Count(Keep(sample, static_cast<float>(sample) / kProvisionalScale + Block(i)));
        }
    }

    // Stores `v` at the provisional scale; returns what was stored.
    static float Keep(std::int16_t& sample, float v) {
        sample = static_cast<std::int16_t>(std::clamp(Round(v * kProvisionalScale), -32768, 32767));
        return static_cast<float>(sample) / kProvisionalScale;
    }
    void Count(float stored) {
        sum += stored;
        low = std::min(low, stored);
        high = std::max(high, stored);
    }

    // The levels of the whole loop, once its start has what came back round.
    void Measure() {
        mean = static_cast<float>(sum / static_cast<double>(length));
        const float peak = std::max(high - mean, mean - low);
        gain = peak > 0 ? kPeak / peak : 1;
    }

    // The final sample `t`, from the stored one.
    std::int16_t Final(std::size_t t, const AudioClip& clip) const {
        const float stored = static_cast<float>(clip.samples[t]) / kProvisionalScale;
        float v = (stored - mean) * gain;
        const std::size_t fade = std::min(static_cast<std::size_t>(Samples(kFade)), length / 2);
        // Raised-cosine fades over the first and last samples.
        if (t < fade) v *= 0.5f - 0.5f * std::cos(kTwoPi / 2 * static_cast<float>(t) / static_cast<float>(fade));
        if (const std::size_t back = length - 1 - t; back < fade)
            v *= 0.5f - 0.5f * std::cos(kTwoPi / 2 * static_cast<float>(back) / static_cast<float>(fade));
        return ToSample(v);
    }
};

MusicLoopMaker::MusicLoopMaker(int index)
    : mix_(std::make_unique<Mix>(kSongs[((index % kMusicLoopCount) + kMusicLoopCount) % kMusicLoopCount])) {
    clip_.sampleRate = kSampleRate;
    clip_.channels = 1;
    clip_.samples.assign(mix_->length, 0);
}

MusicLoopMaker::~MusicLoopMaker() = default;

bool MusicLoopMaker::Step(int steps) {
    do {
        Work();
    } while (stage_ != Stage::Done && --steps > 0);
    return stage_ == Stage::Done;
}

void MusicLoopMaker::Work() {
    Mix& mix = *mix_;
    switch (stage_) {
        case Stage::Mix: {
            const std::size_t count = std::min(kBlock, mix.length - done_);
            // The sounds that start in the block first, a new one a step.
            if (!mix.StartUntil(done_ + count)) return;
            mix.MixBlock(done_, count);
            mix.RunRoom(mix.send.data(), count);
            mix.Store(done_, count, clip_);
            done_ += count;
            if (done_ == mix.length) {
                stage_ = Stage::Ring;
                done_ = 0;
            }
            return;
        }
        case Stage::Ring: {
            // The room, as the loop's end left it, rings on into the start, with what plays on past
            // the end.
            const std::size_t count = std::min(kBlock, mix.head - done_);
            mix.dry.assign(mix.overDry.begin() + static_cast<std::ptrdiff_t>(done_),
                           mix.overDry.begin() + static_cast<std::ptrdiff_t>(done_ + count));
            mix.RunRoom(mix.overSend.data() + done_, count);
            mix.AddToStart(done_, count, clip_);
            done_ += count;
            if (done_ == mix.head) {
                mix.Measure();
                stage_ = Stage::Finish;
                done_ = 0;
            }
            return;
        }
        case Stage::Finish: {
            const std::size_t count = std::min(8 * kBlock, mix.length - done_);
            for (std::size_t t = done_; t < done_ + count; ++t)
                clip_.samples[t] = mix.Final(t, clip_);
            done_ += count;
            if (done_ == mix.length) {
                mix_.reset();
                stage_ = Stage::Done;
            }
            return;
        }
        case Stage::Done:
            return;
    }
}

AudioClip MusicLoopMaker::Take() {
    return std::move(clip_);
}

std::string MusicLoopFileName(int index) {
    return "music_" + std::to_string(index) + ".clip";
}

AudioClip MusicLoop(int index) {
    MusicLoopMaker maker(index);
    while (!maker.Step(1 << 20)) {
    }
    return maker.Take();
}

}  // namespace Engine::Synth
