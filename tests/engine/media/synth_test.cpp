/*
 * Makes each sound effect and music loop once and checks the samples themselves: length, level,
 * silent ends, a join that carries on, and equal results from repeated or sliced making and from
 * the music files. One list names the clips with their limits, and the made clips are kept in the
 * same order, so an index into one is valid in the other. The last tests check the note, tune and
 * chord readers on their own and need no audio.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/media/synth/music.h"
#include "engine/media/synth/score.h"
#include "engine/media/synth/sound_effects.h"
#include "engine/platform/storage/clip_file.h"

using namespace Engine;
using namespace Engine::Synth;

namespace {

// What a clip is called in messages, how to make it, and the bounds it must meet. Lengths are in
// seconds.
struct Named {
    std::string name;
    std::function<AudioClip()> make;
    float minSeconds, maxSeconds;
    int channels;
};

// The order matters: effects, then disc drops, then music. Tests find the music by counting back
// from the end, so a new effect must go in before the loops.
std::vector<Named> AllClips() {
    std::vector<Named> all = {
        {"click", Click, 0.02f, 0.15f, 1}, {"win", Win, 0.8f, 3, 1},      {"lose", Lose, 0.8f, 3, 1},
        {"draw", Draw, 0.5f, 3, 1},        {"hint", Hint, 0.3f, 2.5f, 1}, {"revert", Revert, 0.15f, 0.8f, 1},
    };
    // The index is captured by value because the maker is called long after this loop has ended.
    for (int i = 0; i < kDiscDropVariants; ++i)
        all.push_back({"add " + std::to_string(i), [i] { return DiscDrop(i); }, 0.15f, 0.6f, 1});
    for (int i = 0; i < kMusicLoopCount; ++i)
        all.push_back({"music " + std::to_string(i), [i] { return MusicLoop(i); }, 20, 40, 1});
    return all;
}

// Every clip is made once for all the tests below; music takes a while.
class Clips : public testing::Test {
protected:
    // The test framework calls this once before the first test of the group, not before each one.
    // The tests must therefore only read the shared clips.
    static void SetUpTestSuite() {
        for (const Named& n : AllClips())
            made_.push_back(n.make());
    }
    // Frees the samples once the last test of the group has run.
    static void TearDownTestSuite() { made_.clear(); }
    static std::vector<AudioClip> made_;
};
std::vector<AudioClip> Clips::made_;

// Samples of one frame lie side by side, so in a two-channel clip frame 3, channel 1 is sample 7.
// Dividing by 32768 brings the 16-bit range to -1 up to just below 1.
float At(const AudioClip& c, std::size_t frame, int channel) {
    return c.samples[frame * static_cast<std::size_t>(c.channels) + static_cast<std::size_t>(channel)] /
           32768.0f;
}

}  // namespace

TEST_F(Clips, HaveTheirLengthAndLevelWithoutClipping) {
    const std::vector<Named> all = AllClips();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const AudioClip& c = made_[i];
        SCOPED_TRACE(all[i].name);
        EXPECT_EQ(c.sampleRate, 44100);
        EXPECT_EQ(c.channels, all[i].channels);
        EXPECT_EQ(c.samples.size() % static_cast<std::size_t>(c.channels), 0u);
        EXPECT_GE(c.Length(), all[i].minSeconds);
        EXPECT_LE(c.Length(), all[i].maxSeconds);
        int peak = 0;
        double sum = 0;
        for (std::int16_t s : c.samples) {
            // Widened to int first, so that -32768 has a positive counterpart.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sum += s;
        }
        // The peak must lie between about 6553 and 29490, loud enough to hear with headroom left
        // for sounds played together.
        EXPECT_LT(peak, 32767 * 0.9) << "too close to full scale";
        EXPECT_GT(peak, 32767 * 0.2) << "too quiet";
        // The mean of the samples should be near zero. A constant offset would waste headroom and
        // click wherever the clip starts or stops.
        EXPECT_LT(std::abs(sum / static_cast<double>(c.samples.size())), 30) << "offset";
    }
}

TEST_F(Clips, StartAndEndInSilence) {
    const std::vector<Named> all = AllClips();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const AudioClip& c = made_[i];
        SCOPED_TRACE(all[i].name);
        const std::size_t frames = c.samples.size() / static_cast<std::size_t>(c.channels);
        for (int ch = 0; ch < c.channels; ++ch) {
            // A limit of 0.002 is 65 of 32768 steps, so playback can begin and end without an
            // audible click.
            EXPECT_LT(std::abs(At(c, 0, ch)), 0.002f);
            EXPECT_LT(std::abs(At(c, frames - 1, ch)), 0.002f);
            // The last few milliseconds fade smoothly: no sample jumps there.
            for (std::size_t f = frames - 100; f + 1 < frames; ++f)
                EXPECT_LT(std::abs(At(c, f + 1, ch) - At(c, f, ch)), 0.02f) << f;
        }
    }
}

TEST_F(Clips, MusicLoopsCarryOnAcrossTheirEnd) {
    const std::vector<Named> all = AllClips();
    // The loops are the last entries of the list.
    for (std::size_t i = all.size() - kMusicLoopCount; i < all.size(); ++i) {
        const AudioClip& c = made_[i];
        SCOPED_TRACE(all[i].name);
        // Samples equal frames here because the list demands one channel for music.
        const std::size_t frames = c.samples.size();
        // Neither end falls silent: the notes and echoes that ring over the loop point are heard at
        // the start, so the level just before and just after the join is alike.
        auto rms = [&](std::size_t from, std::size_t count) {
            double sum = 0;
            for (std::size_t f = from; f < from + count; ++f)
                sum += At(c, f, 0) * At(c, f, 0);
            return std::sqrt(sum / static_cast<double>(count));
        };
        const std::size_t quarterSecond = 11025;
        // Each window is a quarter of a second and skips the outer 441 frames, 10 ms, where the
        // clip has to reach near silence and would lower the level.
        const double start = rms(441, quarterSecond), end = rms(frames - 441 - quarterSecond, quarterSecond);
        EXPECT_GT(start, 0.01);
        EXPECT_GT(end, 0.01);
        // 12 dB is about a factor of four in amplitude, in either direction.
        EXPECT_LT(std::abs(20 * std::log10(start / end)), 12);
    }
}

TEST_F(Clips, AreTheSameEveryTimeAndTheDropVariantsDiffer) {
    const std::vector<Named> all = AllClips();
    // Makes every clip a second time and compares sample by sample, so a generator that kept state
    // between calls or drew from a shared random sequence would fail.
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].make().samples, made_[i].samples) << all[i].name;
    for (int a = 0; a < kDiscDropVariants; ++a)
        for (int b = a + 1; b < kDiscDropVariants; ++b)
            EXPECT_NE(DiscDrop(a).samples, DiscDrop(b).samples) << a << " " << b;
    // An index out of range wraps round at both ends: one past the count plus one is variant 1,
    // and -1 is the last variant. The C++ remainder of a negative number is negative, so the lower
    // end needs its own care.
    EXPECT_EQ(DiscDrop(kDiscDropVariants + 1).samples, DiscDrop(1).samples);
    EXPECT_EQ(DiscDrop(-1).samples, DiscDrop(kDiscDropVariants - 1).samples);
}

// The game makes its music a few steps a frame; however the work is sliced, the loop is the
// same as when it is made in one go.
TEST_F(Clips, MusicMadeSliceBySliceIsTheSameLoop) {
    const std::size_t first = AllClips().size() - kMusicLoopCount;
    for (int i = 0; i < kMusicLoopCount; ++i) {
        MusicLoopMaker maker(i);
        // The call that finishes the loop returns true and skips the increment, so counting starts
        // at 1. The clip is taken only after that call.
        int slices = 1;
        while (!maker.Step(1))
            ++slices;
        // Guards the test itself: if one call did nearly everything, the comparison below would
        // say little about slicing.
        EXPECT_GT(slices, 20) << "music " << i;
        EXPECT_EQ(maker.Take().samples, made_[first + static_cast<std::size_t>(i)].samples) << "music " << i;
    }
}

// The desktop game reads the loops the build made rather than making them: they are the loops
// this build makes.
TEST_F(Clips, TheBuildsMusicFilesHoldTheLoopsItMakes) {
    const std::size_t first = AllClips().size() - kMusicLoopCount;
    for (int i = 0; i < kMusicLoopCount; ++i) {
        const ClipFileRead read = ReadClipFile(std::filesystem::path(DRAVIK_MUSIC_DIR) / MusicLoopFileName(i));
        // Stops here when there is no clip, because the lines below reach into it. The samples
        // must match exactly, so a change to the music needs its files made again.
        ASSERT_TRUE(read.clip) << "music " << i << ": " << read.error;
        const AudioClip& made = made_[first + static_cast<std::size_t>(i)];
        EXPECT_EQ(read.clip->sampleRate, made.sampleRate);
        EXPECT_EQ(read.clip->channels, made.channels);
        EXPECT_EQ(read.clip->samples, made.samples) << "music " << i;
    }
}

TEST(Score, ReadsNoteNames) {
    // Twelve per octave with C4 at 60: Bb3 is 48 + 10 = 58. B9 gives 131, so the result is not
    // held to the MIDI limit of 127, while a two-digit octave is refused.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"C4", 60},
        {"A4", 69},
        {"F#4", 66},
        {"Bb3", 58},
        {"C0", 12},
        {"B9", 131},
        {"H4", std::nullopt},
        {"C", std::nullopt},
        {"C10", std::nullopt},
        {"Cx4", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, midi] : cases)
        EXPECT_EQ(NoteNumber(name), midi) << name;
}

TEST(Score, ReadsTunesAndChords) {
    const std::vector<ScoreNote> tune = ParseMelody("E5/1  -/0.5 G5/0.5 nonsense A5/x B5/2");
    // E5 takes beat 0 to 1, the rest half a beat, and G5 starts at 1.5. The two unreadable words
    // are dropped without taking time, so B5 starts at 2.
    ASSERT_EQ(tune.size(), 3u);
    EXPECT_FLOAT_EQ(tune[1].beat, 1.5f);
    EXPECT_EQ(tune[1].midi, 79);
    EXPECT_FLOAT_EQ(tune[2].beat, 2.0f);
    EXPECT_FLOAT_EQ(tune[2].length, 2.0f);

    // Intervals are semitones above the root, with the root itself first as 0.
    const std::pair<const char*, std::vector<int>> chords[] = {
        {"C", {0, 4, 7}},         {"Am", {0, 3, 7}},    {"G7", {0, 4, 7, 10}},
        {"Fmaj7", {0, 4, 7, 11}}, {"Csus4", {0, 5, 7}},
    };
    for (const auto& [name, intervals] : chords) {
        const std::optional<Chord> chord = ParseChord(name);
        ASSERT_TRUE(chord.has_value()) << name;
        EXPECT_EQ(chord->intervals, intervals) << name;
    }
    // Bb lies ten semitones above C4, 60 + 10.
    EXPECT_EQ(ParseChord("Bb")->root, 70);
    EXPECT_FALSE(ParseChord("Cdim").has_value());
    // The unknown chord is left out and the others are kept, so a typing error shortens the list.
    EXPECT_EQ(ParseChords("C  Xm G").size(), 2u);
}
