/*
 * Drives the sound manager in a test world against an output that records what is played, so the
 * checks can read names, volumes and start times from its log. Effects are short ready clips;
 * music is either ready clips or clips made in counted steps. The shared counter `taken` then
 * shows in which frames the making went on. The fixture puts the output in place before it creates
 * the manager and clears the statics again at the end.
 */
#include "game/sounds_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/base/work_slice.h"
#include "engine/toolkit/sound/recording_output.h"
#include "engine/world_fixture.h"

using namespace DravikGame;
using Engine::RecordingOutput;

namespace {

Engine::SoundRef Clip(const std::string& name, float seconds) {
    Engine::AudioClip clip;
    // The product is cut to a whole number of samples. They all stay zero, so the clip has a
    // length but is silent.
    clip.samples.resize(static_cast<std::size_t>(seconds * clip.sampleRate));
    return Engine::Sound::FromClip(name, std::move(clip));
}

// A clip of `seconds` of silence made in `steps` steps, which adds every step it takes to `taken`.
class SteppedMaker final : public Engine::ClipMaker {
public:
    SteppedMaker(float seconds, int steps, int& taken) : seconds_(seconds), left_(steps), taken_(taken) {}
    // Counts only the steps that were left: with 5 left and 8 asked for, `taken` grows by 5 and
    // the call returns true.
    bool Step(int steps) override {
        const int now = std::min(steps, left_);
        left_ -= now;
        taken_ += now;
        return left_ == 0;
    }
    Engine::AudioClip Take() override {
        Engine::AudioClip clip;
        clip.samples.resize(static_cast<std::size_t>(seconds_ * clip.sampleRate));
        return clip;
    }

private:
    float seconds_;
    int left_;
    // Refers to the fixture's counter, so the steps of different clips add up in one number.
    int& taken_;
};

class Sounds : public DravikTest::WorldTest {
protected:
    Sounds() {
        // The statics outlive a test, so they are reset here, before the new manager becomes the
        // instance, and once more in the destructor.
        SoundsManager::ResetStatics();
        auto out = std::make_unique<RecordingOutput>();
        // Taken before the move gives the output away; the pointer is good until the destructor
        // sets the current output to null.
        output = out.get();
        Engine::AudioOutput::SetCurrent(std::move(out));
        manager = &world.CreateObject("SoundsManager").AddComponent<SoundsManager>();
        manager->soundsList = {
            {SoundType::CLICK, {Clip("click", 0.1f)}},
            {SoundType::ADD, {Clip("add0", 0.3f), Clip("add1", 0.3f), Clip("add2", 0.3f)}}};
        manager->backSounds = {Clip("music0", 2), Clip("music1", 2), Clip("music2", 2)};
        // The lambda reads `soundOn` each time it is asked, so a test can flip the switch midway.
        manager->SetSoundSwitch([this] { return soundOn; });
    }
    ~Sounds() override {
        Engine::AudioOutput::SetCurrent(nullptr);
        SoundsManager::ResetStatics();
    }

    // Music clips of `seconds` made in STEPS steps each (a clip read from a file: one).
    static constexpr int STEPS = 4 * Engine::WorkSlice::DEFAULT_STEPS;
    // At the default count a clip needs four slices of DEFAULT_STEPS, which spreads its making
    // over frames. `seconds` and `steps` are captured by value because the factory can run after
    // this call has returned.
    void UseSlicedMusic(float seconds, int steps = STEPS) {
        manager->backSounds.clear();
        for (int i = 0; i < 3; ++i)
            manager->backSounds.push_back(Engine::Sound::Sliced("music" + std::to_string(i), [this, seconds, steps] {
                return std::make_unique<SteppedMaker>(seconds, steps, taken);
            }));
    }
    // Looks at the sounds in the manager's list and not at what the output plays, so it can be 0
    // while music is heard.
    long kept() const {
        return std::count_if(manager->backSounds.begin(), manager->backSounds.end(),
                             [](const Engine::SoundRef& clip) { return clip->IsReady(); });
    }

    RecordingOutput* output = nullptr;
    SoundsManager* manager = nullptr;
    bool soundOn = true;
    int taken = 0;  // steps of making music
};

}  // namespace

TEST_F(Sounds, TheLastManagerCreatedIsTheInstance) {
    // The fixture has already made one manager, so this second one must take over the instance
    // while the first still exists.
    auto& second = world.CreateObject("second").AddComponent<SoundsManager>();
    EXPECT_EQ(SoundsManager::Instance(), &second);
}

TEST_F(Sounds, ANewEffectCutsThePreviousOne) {
    EXPECT_EQ(manager->GetCount(SoundType::ADD), 3);
    manager->PlaySound(SoundType::ADD, 2);
    manager->PlaySound(SoundType::ADD, 0);
    // Both starts are in the log, though only the later one is still playing.
    EXPECT_EQ(output->TakeNames(), (std::vector<std::string>{"add2", "add0"}));
    EXPECT_EQ(output->PlayingCount(), 1);
}

TEST_F(Sounds, SoundOffSilencesEffectsAndMusicWithoutStartingItLater) {
    soundOn = false;
    manager->PlaySound(SoundType::CLICK, 0);
    manager->PlayBackgroundSound();
    Frames(2);
    // Turning the sound on again must not wake the refused requests: they are dropped, not queued.
    soundOn = true;
    Frames(2);
    EXPECT_TRUE(output->TakeNames().empty());
    EXPECT_FALSE(manager->IsMusicRunning());
}

TEST_F(Sounds, MusicPlaysClipAfterClipAtItsVolumeAndOneRoutineOnly) {
    manager->PlayBackgroundSound();
    // The second call must replace the running routine. With 2 s clips, starts at 0, 0, 2 and 4 s
    // give four entries within 4.5 s; two routines side by side would give six.
    manager->PlayBackgroundSound();
    Seconds(4.5f);
    const auto& played = output->Log();
    ASSERT_EQ(played.size(), 4u) << "two starts, then a new clip after each clip's length";
    for (const auto& p : played) {
        EXPECT_EQ(p.name.rfind("music", 0), 0u);
        EXPECT_FLOAT_EQ(p.volume, SoundsManager::MUSIC_VOLUME);
    }
    EXPECT_EQ(output->PlayingCount(), 1);
    manager->StopBackgroundSound();
    EXPECT_EQ(output->PlayingCount(), 0);
    EXPECT_FALSE(manager->IsMusicRunning());
}

TEST_F(Sounds, ALazyClipIsMadeWhenFirstPlayedAndOnlyOnce) {
    int made = 0;
    auto tick = Engine::Sound::Lazy("tick", [&made] {
        ++made;
        Engine::AudioClip clip;
        // The length check below expects these 4410 samples to last 0.1 s, which is 44100 a
        // second.
        clip.samples.resize(4410);
        return clip;
    });
    manager->soundsList = {{SoundType::CLICK, {tick}}};
    EXPECT_EQ(made, 0);
    manager->PlaySound(SoundType::CLICK, 0);
    manager->PlaySound(SoundType::CLICK, 0);
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(tick->Length(), 0.1f);
}

TEST_F(Sounds, AMissingClipOnlyWarns) {
    manager->PlaySound(SoundType::WIN, 0);
    // ADD has clips 0 to 2, so 7 is out of range, while WIN has no entry in the list at all.
    manager->PlaySound(SoundType::ADD, 7);
    EXPECT_TRUE(output->TakeNames().empty());
    EXPECT_EQ(manager->GetCount(SoundType::WIN), 0);
}

TEST_F(Sounds, MusicIsMadeAFewStepsAFrameAndEachClipOnlyOnce) {
    UseSlicedMusic(2.0f);
    manager->PlayBackgroundSound();
    int frames = 0;
    // The limit of 100 frames ends the loop if music never starts; the size check after it then
    // fails and the test does not hang.
    while (output->Log().empty() && frames < 100) {
        const int before = taken;
        Frames(1);
        ++frames;
        EXPECT_LE(taken - before, Engine::WorkSlice::DEFAULT_STEPS) << "frame " << frames;
    }
    EXPECT_GE(frames, 3) << "the first clip is made over frames before it starts";
    ASSERT_EQ(output->Log().size(), 1u);
    // Fifteen seconds at 60 frames each: the 2 s clips start at 0, 2, 4 and so on up to 14 s after
    // the first, eight in all.
    for (int frame = 0; frame < 15 * 60; ++frame) {
        const int before = taken;
        Frames(1);
        EXPECT_LE(taken - before, Engine::WorkSlice::DEFAULT_STEPS);
    }
    const auto& played = output->Log();
    ASSERT_EQ(played.size(), 8u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < played.size(); ++i) {
        names.insert(played[i].name);
        if (i > 0) {
            // A start falls on a frame, so the gap may be off by up to one and a half frames,
            // 0.025 s.
            EXPECT_NEAR(played[i].time - played[i - 1].time, 2.0f, 1.5f / 60) << "the next clip was ready when due";
        }
    }
    EXPECT_EQ(names.size(), 3u) << "every clip played";
    EXPECT_EQ(kept(), 3);
    EXPECT_EQ(taken, 3 * STEPS) << "a clip drawn again is not made again";

    const std::size_t plays = played.size();
    manager->StopBackgroundSound();
    manager->PlayBackgroundSound();
    // Two frames are too few for the four slices a new clip needs, so a start within them shows
    // that a kept clip was used.
    Frames(2);
    EXPECT_EQ(output->Log().size(), plays + 1) << "music played again starts at once";
    EXPECT_EQ(taken, 3 * STEPS);
}

TEST_F(Sounds, TheNextMusicClipIsMadeOnlyInTheLastSecondsOfTheOneThatPlays) {
    // Five seconds longer than the make-ahead time, so the next clip becomes due 5 s after the
    // start; the check at 4.5 s comes just before that.
    const float seconds = SoundsManager::MUSIC_MAKE_AHEAD + 5;
    UseSlicedMusic(seconds);
    manager->PlayBackgroundSound();
    while (output->Log().empty())
        Frames(1);
    const int made = taken;
    Seconds(4.5f);
    EXPECT_EQ(taken, made) << "nothing more is made while only the clip that plays is needed";
    EXPECT_EQ(kept(), 1) << "only the clip that plays was made";
    // Brings the total to half a second past the clip's length, so the second clip has started and
    // no third one has.
    Seconds(SoundsManager::MUSIC_MAKE_AHEAD + 1);
    ASSERT_EQ(output->Log().size(), 2u);
    EXPECT_NEAR(output->Log()[1].time - output->Log()[0].time, seconds, 1.5f / 60) << "the next followed without a gap";
    EXPECT_GT(taken, made);
}

TEST_F(Sounds, MusicFromFilesIsReadWhenDueAndLetGoAsItPlays) {
    constexpr float seconds = 5.0f;
    UseSlicedMusic(seconds, 1);
    manager->musicFromFiles = true;
    manager->PlayBackgroundSound();
    while (output->Log().empty())
        Frames(1);
    EXPECT_EQ(kept(), 0) << "the voice holds what plays; the sound lets it go";
    const int read = taken;
    // Stops two frames before the clip ends, the last stretch in which nothing may be read.
    Seconds(seconds - 2 * FRAME);
    EXPECT_EQ(taken, read) << "the next clip is not read while the one that plays is in memory";
    // Runs from two frames before the end to two after it, so the read and the next start both
    // fall in here.
    Seconds(4 * FRAME);
    EXPECT_GT(taken, read);
    ASSERT_EQ(output->Log().size(), 2u);
    EXPECT_NEAR(output->Log()[1].time - output->Log()[0].time, seconds, 1.5f / 60) << "the next followed without a gap";
    EXPECT_EQ(kept(), 0);
    EXPECT_EQ(output->PlayingCount(), 1);
}
