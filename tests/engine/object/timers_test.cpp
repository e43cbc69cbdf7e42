// Timers are routines of the component that starts them.
#include "engine/object/timers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/world_fixture.h"
#include "support/test_support.h"

namespace {

// The helpers start the timers as routines of `owner`, a component in the fixture's world, so they
// run when the tests drive that world's frames and the returned handle can stop them.
class Timers : public DravikTest::WorldTest {
protected:
    Engine::Component& owner = world.CreateObject("owner").AddComponent<Engine::Component>();

    Engine::RoutineHandle After(float seconds, std::function<void()> func,
                                std::function<bool()> paused = {}) {
        return owner.StartCoroutine(Engine::CallAfter(world, seconds, std::move(func), std::move(paused)));
    }
    Engine::RoutineHandle Every(float step, std::function<void()> func, float start = 0.0f) {
        return owner.StartCoroutine(Engine::CallEvery(step, std::move(func), start));
    }
};

}  // namespace

TEST_F(Timers, ADelayCountsFramesFromTheOneItStartsInAndZeroFiresAtOnce) {
    int now = 0;
    After(0, [&] { ++now; });
    EXPECT_EQ(now, 1) << "inside the start";

    // This makes 0.25 s the length of the current frame before the timer starts. The count is then
    // 0.25 + 3 x 0.25 = 1.0 s in the third frame below, and the fourth one fires.
    world.Frame(0.25f);
    int calls = 0;
    After(1.0f, [&] { ++calls; });  // counts the 0.25 s of the current frame
    world.Frame(0.25f);
    world.Frame(0.25f);
    world.Frame(0.25f);  // 1.0 s counted in this frame, fires on the next one
    EXPECT_EQ(calls, 0);
    world.Frame(0.25f);
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, APausedDelayStandsStillAndGoesOnFromWhereItStood) {
    bool paused = false;
    int calls = 0;
    // Counted time is 0.4 s, then nothing during the 5 s pause, then 0.9 s and at last 1.05 s. The
    // gaps around 1.0 s leave room for a frame more or less at either end.
    After(
        1.0f, [&] { ++calls; }, [&] { return paused; });
    Seconds(0.4f);
    paused = true;
    Seconds(5.0f);
    EXPECT_EQ(calls, 0);
    paused = false;
    Seconds(0.5f);
    EXPECT_EQ(calls, 0);
    Seconds(0.15f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, ARepeatingTimerRunsFromTheNextFrameOrAfterItsDelays) {
    int perFrame = 0;
    Every(0, [&] { ++perFrame; });
    EXPECT_EQ(perFrame, 0) << "never inside the start";
    Frames(6);
    EXPECT_EQ(perFrame, 6);

    std::vector<float> calls;
    const float start = Engine::Time::time;
    // Calls are due at 2, 4 and 6 s, and the next at 8 s lies beyond the 7 s run. The allowed
    // error grows by 0.02 s a call, as lateness may add up.
    Every(
        2, [&] { calls.push_back(Engine::Time::time - start); }, 2);
    Seconds(7.0f);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[0], 2.0f, 0.02f);
    EXPECT_NEAR(calls[1], 4.0f, 0.04f);
    EXPECT_NEAR(calls[2], 6.0f, 0.06f);
}

TEST_F(Timers, ATimerEndsWhenStoppedEvenFromItsOwnCallbackAndWithItsComponent) {
    int stopped = 0, self = 0, owned = 0;
    Engine::RoutineHandle delayed = After(0.5f, [&] { ++stopped; });
    delayed.Stop();
    // The handle is declared first because the callback captures it by reference. A repeating
    // timer does not fire inside its start, so the handle is assigned before `Stop` is called on
    // it.
    Engine::RoutineHandle repeating;
    repeating = Every(0, [&] {
        ++self;
        repeating.Stop();
    });
    Engine::Component& doomed = world.CreateObject("doomed").AddComponent<Engine::Component>();
    doomed.StartCoroutine(Engine::CallEvery(0, [&] { ++owned; }));
    world.Destroy(doomed.gameObject());
    Frames(1);  // the object goes at the end of this frame
    // The timer may still run in the frame that removes its object, so the count is taken after
    // that frame and must not grow from there.
    const int beforeTheEnd = owned;
    Seconds(1.0f);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(owned, beforeTheEnd);
}

TEST_F(Timers, AThrowingCallbackEndsOnlyItsOwnTimer) {
    DravikTest::LogCapture log;
    int other = 0;
    // One log line after three frames shows that the timer that threw was not resumed.
    Every(0, [] { throw std::runtime_error("clock broke"); });
    Every(0, [&] { ++other; });
    Frames(3);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(log.Count("clock broke"), 1);
}

TEST_F(Timers, AWaitingDelayLetsTheLoopSleepUntilItIsDue) {
    After(1.0f, [] {});
    Frames(1);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.9f);
    EXPECT_LE(world.SecondsUntilNextFrame(), 1.0f);
}
