/*
 * Checks how the mixer turns clips into 16-bit stereo frames, and how sliced sounds make their
 * samples on demand. Playback moves on by pulling frames, with no audio device or clock, so the
 * mixer tests compare exact sample values after a few literal inputs. The sliced tests pair a
 * sound with a maker that counts the makings started. Sounds made through the same counter add to
 * one total, which tells a kept clip from one made again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/toolkit/sound/mixer.h"

using namespace Engine;

namespace {

// The defaults are mono at 44100, the rate the mixers here run at, so one sample fills one frame
// unless a test asks otherwise.
SoundRef Clip(std::vector<std::int16_t> samples, int channels = 1, int rate = 44100) {
    return Sound::FromClip("clip", AudioClip{rate, channels, std::move(samples)});
}

// Mixes `frames` frames; left and right channels apart.
struct Mixed {
    std::vector<std::int16_t> left, right;
};
Mixed MixFrames(Mixer& mixer, std::size_t frames) {
    // Mix writes interleaved pairs, left first, so the buffer holds two values a frame.
    std::vector<std::int16_t> out(frames * 2);
    mixer.Mix(out.data(), frames);
    Mixed mixed;
    for (std::size_t i = 0; i < frames; ++i) {
        mixed.left.push_back(out[2 * i]);
        mixed.right.push_back(out[2 * i + 1]);
    }
    return mixed;
}

}  // namespace

TEST(Mixer, AMonoClipPlaysInBothEarsAtItsVolumeAndEnds) {
    Mixer mixer(44100);
    const int voice = mixer.Play(Clip({1000, 2000, -3000}), 0.5f, false);
    ASSERT_NE(voice, 0);
    const Mixed mixed = MixFrames(mixer, 5);
    // Three samples at half volume fill three frames; the other two of the five are silence.
    EXPECT_EQ(mixed.left, (std::vector<std::int16_t>{500, 1000, -1500, 0, 0}));
    EXPECT_EQ(mixed.right, mixed.left);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "a clip played to its end is done";
}

TEST(Mixer, SumsHalfwayBetweenTwoSamplesRoundAwayFromZero) {
    Mixer mixer(44100);
    // Halving gives 0.5, 1.5, -1.5, -0.5, 16383.5 and -16383.5, all ties, and then an exact 1.
    // Truncating, or rounding ties to even, would fail here.
    mixer.Play(Clip({1, 3, -3, -1, 32767, -32767, 2}), 0.5f, false);
    EXPECT_EQ(MixFrames(mixer, 7).left, (std::vector<std::int16_t>{1, 2, -2, -1, 16384, -16384, 1}));
}

TEST(Mixer, StereoClipsKeepTheirEarsAndVoicesAddUpToTheLimits) {
    Mixer mixer(44100);
    // The four values are two stereo frames, (30000, -30000) and (-30000, 100). The mono clip
    // below adds 10000 and then -10000 to both ears, so left reaches 40000 and -40000 and is
    // clamped, while right stays in range.
    mixer.Play(Clip({30000, -30000, -30000, 100}, 2), 1.0f, false);
    mixer.Play(Clip({10000, -10000}), 1.0f, false);
    const Mixed mixed = MixFrames(mixer, 2);
    EXPECT_EQ(mixed.left, (std::vector<std::int16_t>{32767, -32768})) << "the sum is clamped";
    EXPECT_EQ(mixed.right, (std::vector<std::int16_t>{-20000, -9900}));
}

TEST(Mixer, ALoopComesRoundUntilItIsStoppedAndVolumeChangesAsItPlays) {
    Mixer mixer(44100);
    const int voice = mixer.Play(Clip({1, 2, 3}), 1.0f, true);
    EXPECT_EQ(MixFrames(mixer, 7).left, (std::vector<std::int16_t>{1, 2, 3, 1, 2, 3, 1}));
    mixer.SetVolume(voice, 0.0f);
    // A silent voice is still a playing one: volume 0 does not end it, Stop does.
    EXPECT_EQ(MixFrames(mixer, 2).left, (std::vector<std::int16_t>{0, 0}));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, AClipAtHalfTheRateLastsTwiceAsLongBetweenItsSamples) {
    Mixer mixer(44100);
    // At half the mixer's rate a voice moves half a sample a frame, so the second frame lies
    // midway between 0 and 1000.
    const int voice = mixer.Play(Clip({0, 1000}, 1, 22050), 1.0f, false);
    EXPECT_EQ(MixFrames(mixer, 3).left, (std::vector<std::int16_t>{0, 500, 1000}));
    // Two samples at half the rate last four frames; these two bring the total to five, past the
    // end.
    MixFrames(mixer, 2);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, NothingPlaysWithoutSamplesAndTheOldestVoiceMakesWay) {
    // Room for two voices. The clips below loop, so none of them frees its place by ending.
    Mixer mixer(44100, 2);
    EXPECT_EQ(mixer.Play(Clip({}), 1.0f, false), 0);
    EXPECT_EQ(mixer.Play(nullptr, 1.0f, false), 0);
    const int first = mixer.Play(Clip({1}), 1.0f, true);
    const int second = mixer.Play(Clip({2}), 1.0f, true);
    const int third = mixer.Play(Clip({4}), 1.0f, true);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));
    // 2 + 4 from the voices that are left; the first one would have made it 7.
    EXPECT_EQ(MixFrames(mixer, 1).left, (std::vector<std::int16_t>{6}));
}

namespace {

// Makes a clip of `samples` mono samples, one sample a step; counts the makings it started.
class CountingMaker final : public ClipMaker {
public:
    CountingMaker(std::size_t samples, int& started) : samples_(samples) { ++started; }
    // Returns true in the very call that adds the last sample: ten samples in steps of four come
    // to 4, 8 and then 10.
    bool Step(int steps) override {
        stepsTaken += steps;
        while (steps-- > 0 && clip_.samples.size() < samples_)
            clip_.samples.push_back(static_cast<std::int16_t>(1000 + clip_.samples.size()));
        return clip_.samples.size() == samples_;
    }
    // Moves the samples out, so a maker can hand over its clip once.
    AudioClip Take() override { return std::move(clip_); }
    int stepsTaken = 0;

private:
    std::size_t samples_;
    AudioClip clip_;
};

// The counter is captured by reference and must outlive the sound, since a making can start at any
// later use.
SoundRef Counted(std::size_t samples, int& started) {
    return Sound::Sliced("sliced", [samples, &started] { return std::make_unique<CountingMaker>(samples, started); });
}

}  // namespace

TEST(SlicedSound, IsMadeStepByStepOrWholeWhenNeededAndOnlyOnce) {
    int started = 0;
    const SoundRef sound = Counted(10, started);
    EXPECT_EQ(started, 0) << "nothing is made before it is asked for";
    EXPECT_FALSE(sound->Make(4));
    EXPECT_FALSE(sound->Make(4));
    EXPECT_TRUE(sound->Make(4));
    EXPECT_EQ(started, 1) << "the steps go on with one making";
    EXPECT_EQ(sound->Clip().samples.size(), 10u);
    EXPECT_FLOAT_EQ(sound->Length(), 10.0f / 44100);
    EXPECT_TRUE(sound->Make(1));
    EXPECT_EQ(started, 1) << "made samples are kept";

    const SoundRef whole = Counted(10, started);
    // Three samples are made here; Clip below adds the other seven with the same maker, so the
    // shared count rises by one, to 2.
    EXPECT_FALSE(whole->Make(3));
    EXPECT_EQ(whole->Clip().samples.size(), 10u) << "asked for whole, the making is finished at once";
    EXPECT_EQ(started, 2);
}

TEST(SlicedSound, AVoiceKeepsPlayingTheSamplesItStartedWithAfterTheSoundIsGone) {
    int started = 0;
    SoundRef sound = Counted(4, started);
    Mixer mixer(44100);
    // Play needs the samples, so it has the whole sound made, which is the one making counted
    // below.
    const int voice = mixer.Play(sound, 1.0f, false);
    sound.reset();
    EXPECT_EQ(MixFrames(mixer, 5).left, (std::vector<std::int16_t>{1000, 1001, 1002, 1003, 0}));
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(started, 1);
}

TEST(SlicedSound, AForgottenSoundIsMadeAgainWhileWhatPlaysPlaysOn) {
    int started = 0;
    const SoundRef sound = Counted(4, started);
    Mixer mixer(44100);
    const int voice = mixer.Play(sound, 1.0f, false);
    sound->Forget();
    EXPECT_FALSE(sound->IsReady());
    // This has to come before Clip below, which starts the second making.
    EXPECT_FLOAT_EQ(sound->Length(), 4.0f / 44100) << "the length is known without making it again";
    EXPECT_EQ(started, 1);
    EXPECT_EQ(MixFrames(mixer, 5).left, (std::vector<std::int16_t>{1000, 1001, 1002, 1003, 0}));
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(sound->Clip().samples.size(), 4u);
    EXPECT_EQ(started, 2) << "the next use makes it anew";

    const SoundRef kept = Clip({7, 8});
    kept->Forget();
    EXPECT_TRUE(kept->IsReady()) << "a clip nothing can make again is kept";
}
