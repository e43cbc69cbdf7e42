/*
 * Checks the service that runs callbacks once after a delay or again and again, by stepping the
 * world's frames and counting calls. A started task gets an id and collects time frame by frame;
 * once finished or stopped it stays in the table until the sweep at the end of the frame. The
 * runner is reached through statics, so the fixture resets them before and after each test.
 */
#include "game/timed_task_runner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/world_fixture.h"
#include "support/test_support.h"

using namespace DravikGame;

namespace {

class TaskRunner : public DravikTest::WorldTest {
protected:
    TaskRunner() { TimedTaskRunner::ResetStatics(); }
    ~TaskRunner() override { TimedTaskRunner::ResetStatics(); }
    // The first call creates the runner. After a shutdown Instance() gives null, so the tests of
    // that case call it directly.
    TimedTaskRunner& runner() { return *TimedTaskRunner::Instance(); }
};

}  // namespace

TEST_F(TaskRunner, IdsStartAtOneAndNeverRepeatEvenForANewRunner) {
    EXPECT_EQ(runner().StartEndless({}, 0, 0), 1);
    EXPECT_EQ(runner().StartWithDelay({}, 5), 2);
    world.Destroy(runner().gameObject());
    Frames(1);
    EXPECT_EQ(TimedTaskRunner::Instance(), nullptr) << "a destroyed runner shuts the service down";
    // Clears the instance and the flag but leaves the id counter alone, so the next task gets 3
    // and not 1.
    TimedTaskRunner::instance = nullptr;
    TimedTaskRunner::isShuttingDown = false;
    EXPECT_EQ(runner().StartWithDelay({}, 1), 3);
    EXPECT_FALSE(TimedTaskRunner::HasTask(1)) << "the new runner has a fresh table";
}

TEST_F(TaskRunner, ZeroDelayRunsBeforeTheIdIsReturned) {
    int calls = 0;
    const int id = runner().StartWithDelay([&] { ++calls; }, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(TimedTaskRunner::HasTask(id));
    Frames(1);
    EXPECT_FALSE(TimedTaskRunner::HasTask(id)) << "swept at the end of the frame";
}

TEST_F(TaskRunner, DelayedTaskCountsFramesIncludingTheStartingOne) {
    world.Frame(0.25f);
    int calls = 0;
    runner().StartWithDelay([&] { ++calls; }, 1.0f);  // counts the 0.25 s of the current frame
    world.Frame(0.25f);
    world.Frame(0.25f);
    world.Frame(0.25f);  // 1.0 s accumulated in this step, fires on the next check
    EXPECT_EQ(calls, 0);
    world.Frame(0.25f);
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskRunner, PausingFreezesTheCountAndResumingContinuesIt) {
    int calls = 0;
    const int id = runner().StartWithDelay([&] { ++calls; }, 1.0f);
    Seconds(0.4f);
    runner().Pause(id);
    Seconds(5.0f);
    EXPECT_EQ(calls, 0);
    runner().Resume(id);
    // Makes 0.4 + 0.5 = 0.9 s counted, still short of 1.0, as the five paused seconds add nothing.
    // The next 0.15 s brings it to 1.05.
    Seconds(0.5f);
    EXPECT_EQ(calls, 0);
    Seconds(0.15f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskRunner, EndlessTasksRunFromTheNextFrameAndIgnorePause) {
    int perFrame = 0;
    const int id = runner().StartEndless([&] { ++perFrame; }, 0, 0);
    EXPECT_EQ(perFrame, 0) << "never inside StartEndless";
    Frames(1);
    EXPECT_EQ(perFrame, 1);
    runner().PauseAll();
    runner().Pause(id);
    Frames(5);
    // One call before the pause and five after it.
    EXPECT_EQ(perFrame, 6);
}

TEST_F(TaskRunner, EndlessTaskHonoursStartAndStepDelays) {
    std::vector<float> calls;
    runner().StartEndless([&] { calls.push_back(Engine::Time::time); }, 2, 2);
    Seconds(7.0f);
    ASSERT_EQ(calls.size(), 3u);
    // The allowed error grows with each call, because every wait can overrun by part of a frame
    // and the next one starts from there.
    EXPECT_NEAR(calls[0], 2.0f, 0.02f);
    EXPECT_NEAR(calls[1], 4.0f, 0.04f);
    EXPECT_NEAR(calls[2], 6.0f, 0.06f);
}

TEST_F(TaskRunner, StopAllSparesTheExcludedTasks) {
    int ads = 0, clock = 0, delayed = 0;
    const int adsId = runner().StartEndless([&] { ++ads; }, 0, 0);
    runner().StartEndless([&] { ++clock; }, 0, 0);
    runner().StartWithDelay([&] { ++delayed; }, 0.5f);
    Frames(1);
    runner().StopAll({adsId});
    Seconds(1.0f);
    // A second is about 60 frames, so over 50 calls show that the spared task ran on, while
    // `clock` keeps the one call from before the stop.
    EXPECT_GT(ads, 50);
    EXPECT_EQ(clock, 1);
    EXPECT_EQ(delayed, 0);
    EXPECT_TRUE(TimedTaskRunner::HasTask(adsId));
}

TEST_F(TaskRunner, UnknownIdsAndSweptTasksAreIgnored) {
    int calls = 0;
    runner().Stop(-1);
    runner().Pause(-1);
    runner().Resume(42);
    const int id = runner().StartWithDelay([&] { ++calls; }, 0.5f);
    runner().Stop(id);
    EXPECT_TRUE(TimedTaskRunner::HasTask(id)) << "removal waits for the sweep";
    Frames(1);
    EXPECT_FALSE(TimedTaskRunner::HasTask(id));
    // The id is no longer in the table, so this must not bring the task back.
    runner().Resume(id);
    Seconds(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TaskRunner, CallbacksMayStopThemselvesAndStartOthers) {
    int self = 0, started = 0;
    // Declared ahead because the callback captures it by reference. The first call comes in a
    // later frame, when StartEndless has already returned the id.
    int selfId = -1;
    selfId = runner().StartEndless(
        [&] {
            ++self;
            runner().Stop(selfId);
            // With no delay the inner callback runs at once, so a task is added and called while
            // another is still running.
            runner().StartWithDelay([&] { ++started; }, 0);
        },
        0, 0);
    Frames(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(started, 1);
}

TEST_F(TaskRunner, AThrowingCallbackEndsOnlyItsOwnTask) {
    DravikTest::LogCapture log;
    int other = 0;
    runner().StartEndless([] { throw std::runtime_error("clock broke"); }, 0, 0);
    runner().StartEndless([&] { ++other; }, 0, 0);
    Frames(3);
    EXPECT_EQ(other, 3);
    // Logged once in three frames, so the failing task was not called again.
    EXPECT_EQ(log.Count("clock broke"), 1);
}

TEST_F(TaskRunner, AfterQuitInstanceWarnsAndYieldsNothing) {
    DravikTest::LogCapture log;
    // Creates the runner, so that the quit meets a live one.
    runner();
    world.Quit();
    EXPECT_EQ(TimedTaskRunner::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Task runner is shutting down"));
}
