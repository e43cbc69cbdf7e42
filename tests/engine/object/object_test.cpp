/*
 * Drives a world frame by frame and checks the order in which things happen: component callbacks,
 * deferred destruction, coroutines, tasks, scene loading and frame hooks. Most tests attach a
 * probe component that writes its callbacks to a journal or merely owns routines, advance some
 * frames, and compare counts or the journal. Exact frame counts matter, since many rules are about
 * which frame something happens in. The clock, the time scale and the random sequence are static
 * and shared by all worlds in the process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/object/task.h"
#include "engine/object/world.h"
#include "engine/world_fixture.h"
#include "support/test_support.h"

using namespace Engine;
using DravikTest::WorldTest;

namespace {

// One loading step of a scene: adds a numbered child under the scene's root. The counter belongs
// to the test and shows how many steps have run.
void BuildPart(GameObject& root, int& built) {
    root.world().CreateObject("part" + std::to_string(built++), &root);
}

// Writes what happens to it into a shared journal.
struct Probe : Component {
    // Without a journal the probe stays silent and serves only as an owner for routines.
    Probe() = default;
    Probe(std::vector<std::string>& j, std::string t) : journal(&j), tag(std::move(t)) {}
    // Points to the test's own vector and does not own it.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Say(const std::string& what) const {
        if (journal) journal->push_back(tag + ":" + what);
    }
    void Awake() override { Say("awake"); }
    void Start() override { Say("start"); }
    void Update() override { Say("update"); }
    void OnDestroy() override { Say("destroy"); }
    void OnApplicationFocus(bool hasFocus) override { Say(hasFocus ? "focus" : "blur"); }
    void OnApplicationQuit() override { Say("quit"); }
};

Probe& AddProbe(GameObject& object, std::vector<std::string>& journal, std::string tag) {
    return object.AddComponent<Probe>(journal, std::move(tag));
}

}  // namespace

using Lifecycle = WorldTest;

TEST_F(Lifecycle, StartRunsBeforeTheFirstUpdateAndOnlyWhileShown) {
    std::vector<std::string> journal;
    GameObject& shown = world.CreateObject("shown");
    GameObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    AddProbe(shown, journal, "a");
    AddProbe(hidden, journal, "b");
    Frames(2);
    // Awake comes even to the hidden object, but its Start waits. The shown one starts once,
    // before its first update, and then only updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "b:awake", "a:start", "a:update", "a:update"}));
    journal.clear();
    hidden.SetActive(true);
    Frames(1);
    // In the frame after showing it, b starts before a updates: all pending starts run ahead of
    // the updates. Awake is not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:start", "a:update", "b:update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
    std::vector<std::string> journal;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    AddProbe(child, journal, "child");
    // A reference that watches the object without keeping it alive, so it turns false once the
    // object is gone.
    Ref<GameObject> childRef(&child);
    Frames(1);
    world.Destroy(parent);
    EXPECT_TRUE(childRef) << "still alive until the frame ends";
    // The mark reaches the child at once although only the parent was destroyed, so code can tell
    // during the rest of the frame. The child must not be used directly after the next call.
    EXPECT_TRUE(child.IsDestroyed());
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal.back(), "child:destroy");
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(Lifecycle, FocusAndQuitReachEveryComponentAndQuitDestroysEverything) {
    std::vector<std::string> journal;
    GameObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    AddProbe(world.CreateObject("shown"), journal, "a");
    AddProbe(hidden, journal, "b");
    // Drops the two awake entries, leaving only what focus and quit cause.
    journal.clear();
    world.SendFocus(false);
    world.Quit();
    ASSERT_EQ(journal.size(), 6u);
    // The order is that in which the probes were added, a before b, although the hidden object was
    // created first.
    EXPECT_EQ(std::vector(journal.begin(), journal.begin() + 4),
              (std::vector<std::string>{"a:blur", "b:blur", "a:quit", "b:quit"}));
    // The order of destruction is left open, so the comparison ignores it.
    EXPECT_THAT(std::vector(journal.begin() + 4, journal.end()),
                testing::UnorderedElementsAre("a:destroy", "b:destroy"));
    EXPECT_TRUE(world.roots().empty());
}

using Routines = WorldTest;

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenOncePerFrame) {
    GameObject& object = world.CreateObject("o");
    auto& owner = object.AddComponent<Probe>();
    int steps = 0;
    // The counter comes in as a parameter and not as a capture. A coroutine keeps its parameters
    // in its own frame, whereas captures live in the lambda object and are gone if that dies
    // before the routine resumes.
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    owner.StartCoroutine(counter(steps));
    // The body runs inside the start call up to its first wait, so the count is 1 before any frame
    // and 4 after three.
    EXPECT_EQ(steps, 1);
    Frames(3);
    EXPECT_EQ(steps, 4);
}

TEST_F(Routines, WaitForSecondsUsesScaledTimeAndZeroLastsAFrame) {
    auto& owner = world.CreateObject("o").AddComponent<Probe>();
    std::vector<float> wokeAt;
    auto sleeper = [](std::vector<float>& out, float seconds) -> Routine {
        co_await WaitForSeconds{seconds};
        out.push_back(Time::time);
    };
    // A wait of zero still gives up control once and wakes in the following frame.
    owner.StartCoroutine(sleeper(wokeAt, 0.0f));
    owner.StartCoroutine(sleeper(wokeAt, 1.0f));
    Frames(1);
    ASSERT_EQ(wokeAt.size(), 1u);
    // Only the clock slows down, not the number of frames. One full-speed frame and 100 at half
    // speed make about 0.85 s, and 30 more bring it to about 1.1 s, past the one second awaited.
    Time::timeScale = 0.5f;
    Frames(100);
    EXPECT_EQ(wokeAt.size(), 1u) << "100 frames at half speed are 0.83 s of game time";
    Frames(30);
    ASSERT_EQ(wokeAt.size(), 2u);
    EXPECT_GE(wokeAt[1], 1.0f);
}

// When the frame loop must run its next frame, with nothing but the one thing waiting: what a
// routine awaits, a frame asked for, a time scale.
TEST_F(Routines, TellTheLoopWhenTheNextFrameIsDue) {
    const float never = Scheduler::NEVER;
    struct Case {
        const char* what;
        // A function that makes the routine, so that it is created only when its case runs. Null
        // means no routine at all.
        std::function<Routine()> routine;
        float requestIn;  // a frame asked for by then, or -1
        float timeScale;
        float due;  // seconds, right after the routine started
    };
    // Waits count in game time, so the due time is the wait divided by the time scale: 2 / 0.5 =
    // 4, and with a scale of 0 it never comes. A task also gives never, since its result arrives
    // from outside and no date for it is known.
    const Case cases[] = {
        {"nothing waits", nullptr, -1, 1, never},
        {"the next frame", [] { return []() -> Routine { co_await NextFrame{}; }(); }, -1, 1, 0},
        {"a frame that comes anyway",
         [] { return []() -> Routine { co_await NextFrame{.wakes = false}; }(); }, -1, 1, never},
        {"two seconds", [] { return []() -> Routine { co_await WaitForSeconds{2}; }(); }, -1, 1, 2},
        {"two seconds at half speed", [] { return []() -> Routine { co_await WaitForSeconds{2}; }(); }, -1,
         0.5f, 4},
        {"two seconds with time stopped", [] { return []() -> Routine { co_await WaitForSeconds{2}; }(); },
         -1, 0, never},
        {"a task's result",
         [] {
             return []() -> Routine {
                 // The source lives in the suspended coroutine's frame and so lasts as long as the
                 // wait does.
                 TaskCompletionSource<int> pending;
                 const Task<int> result = pending.GetTask();
                 co_await result;
             }();
         },
         -1, 1, never},
        {"a frame asked for", nullptr, 0.3f, 1, 0.3f},
        {"the earlier of both", [] { return []() -> Routine { co_await WaitForSeconds{2}; }(); }, 0.3f, 1,
         0.3f},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no wait or request is left over from the one before.
        World fresh;
        auto& owner = fresh.CreateObject("o").AddComponent<Probe>();
        // Lets the probe start first. A component that has yet to start asks for a frame at once,
        // which would hide the answer of the case.
        fresh.Frame(FRAME);
        Time::timeScale = c.timeScale;
        if (c.routine) owner.StartCoroutine(c.routine());
        if (c.requestIn >= 0) fresh.RequestFrameIn(c.requestIn);
        // Never is a marker and not a time, so it is compared exactly. Real times get a small
        // tolerance.
        if (c.due == never)
            EXPECT_EQ(fresh.SecondsUntilNextFrame(), never) << c.what;
        else
            EXPECT_NEAR(fresh.SecondsUntilNextFrame(), c.due, 1e-4f) << c.what;
    }
}

TEST_F(Routines, AComponentAddedInAFrameStartsInTheNextOneWhichComesAtOnce) {
    world.Frame(FRAME);
    EXPECT_EQ(world.SecondsUntilNextFrame(), Scheduler::NEVER);
    // A window opened by a timer: created in a frame, it moves from its first Update on.
    struct Opener : Component {
        void Update() override {
            if (!opened) gameObject().world().CreateObject("window").AddComponent<Probe>();
            // Without this flag each update would open another window, and the loop would never
            // come to rest.
            opened = true;
        }
        bool opened = false;
    };
    world.CreateObject("timer").AddComponent<Opener>();
    // The new component still has to start, so the next frame is due immediately.
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0);
    world.Frame(FRAME);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0) << "the window it opened has not started yet";
    world.Frame(FRAME);
    // Both components have started by now. Having an Update does not by itself keep the loop
    // running.
    EXPECT_EQ(world.SecondsUntilNextFrame(), Scheduler::NEVER);
}

TEST_F(Routines, AFrameAskedForIsForgottenOnceItRanAndAStoppedWaitCountsNoMore) {
    auto& owner = world.CreateObject("o").AddComponent<Probe>();
    world.RequestFrameIn(0.05f);
    // Four frames last about 0.067 s, past the 0.05 s asked for.
    Frames(4);
    EXPECT_EQ(world.SecondsUntilNextFrame(), Scheduler::NEVER) << "the frame asked for has run";
    RoutineHandle wait = owner.StartCoroutine([]() -> Routine { co_await WaitForSeconds{5}; }());
    EXPECT_NEAR(world.SecondsUntilNextFrame(), 5, 1e-4f);
    wait.Stop();
    EXPECT_EQ(world.SecondsUntilNextFrame(), Scheduler::NEVER);
    // No routine waits here, so the demand for a frame comes from this call alone.
    world.KeepAwake();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0) << "something moved: frames at full rate";
}

TEST_F(Routines, DieWithTheirComponentAndWhenStopped) {
    GameObject& object = world.CreateObject("o");
    auto& owner = object.AddComponent<Probe>();
    int a = 0, b = 0;
    auto counter = [](int& n) -> Routine {
        for (;;) {
            // Counts after the wait, unlike the counter further up, so the number equals the
            // frames survived and starts at 0.
            co_await NextFrame{};
            ++n;
        }
    };
    RoutineHandle first = owner.StartCoroutine(counter(a));
    RoutineHandle second = owner.StartCoroutine(counter(b));
    Frames(2);
    first.Stop();
    Frames(2);
    // The first counter stops at 2 while the second reaches 4. Destruction waits for the end of a
    // frame, so the second counts once more, to 5, and the two remaining frames add nothing.
    EXPECT_EQ(a, 2);
    EXPECT_FALSE(first.IsRunning());
    world.Destroy(object);
    Frames(3);
    EXPECT_EQ(b, 5) << "the frame of the destroy still ran";
    // A handle may be asked after its component is gone and then answers false.
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    DravikTest::LogCapture log;
    auto& owner = world.CreateObject("o").AddComponent<Probe>();
    int survivor = 0;
    auto failing = []() -> Routine {
        // The wait puts the throw inside the frame loop instead of the start call, so it is the
        // loop that has to catch it and log it.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto counter = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    };
    owner.StartCoroutine(failing());
    owner.StartCoroutine(counter(survivor));
    Frames(3);
    // The failing routine was started first, so the count also shows that the loop goes on to the
    // routines after it.
    EXPECT_EQ(survivor, 3);
    EXPECT_TRUE(log.Contains("boom"));
}

using Tasks = WorldTest;

namespace {
// A task that depends on another: it stays suspended until the input has its value, then completes
// with twice that.
Task<int> Doubled(Task<int> input) {
    const int value = co_await input;
    co_return value * 2;
}
// Ignores the value and throws after the wait, so the exception is stored in the returned task and
// comes out where that task is awaited.
Task<int> Failing(Task<int> input) {
    co_await input;
    throw std::runtime_error("bad answer");
}
}  // namespace

TEST_F(Tasks, AwaitingRoutinesResumeFromTheFrameLoopWithTheValue) {
    auto& owner = world.CreateObject("o").AddComponent<Probe>();
    TaskCompletionSource<int> source;
    int received = 0;
    // Two waits in a chain: the routine awaits the doubling task, which awaits the source. Setting
    // 21 therefore ends as 42 in the routine.
    auto waiter = [](Task<int> task, int& out) -> Routine { out = co_await Doubled(task); };
    owner.StartCoroutine(waiter(source.GetTask(), received));
    Frames(2);
    EXPECT_EQ(received, 0);
    source.SetResult(21);
    Frames(2);
    EXPECT_EQ(received, 42);
}

TEST_F(Tasks, AnExceptionReachesTheAwaitingCaller) {
    auto& owner = world.CreateObject("o").AddComponent<Probe>();
    TaskCompletionSource<int> source;
    std::string caught;
    auto waiter = [](Task<int> task, std::string& out) -> Routine {
        // The exception crosses from the task into the routine at the await, so an ordinary try
        // block there can catch it.
        try {
            co_await Failing(task);
        } catch (const std::exception& e) {
            out = e.what();
        }
    };
    owner.StartCoroutine(waiter(source.GetTask(), caught));
    source.SetResult(1);
    Frames(3);
    EXPECT_EQ(caught, "bad answer");
}

TEST_F(Tasks, ALateCompletionForADestroyedOwnerTouchesNothing) {
    GameObject& window = world.CreateObject("window");
    auto& owner = window.AddComponent<Probe>();
    TaskCompletionSource<int> source;
    bool resumed = false;
    auto waiter = [](Task<int> task, bool& out) -> Routine {
        co_await task;
        out = true;
    };
    owner.StartCoroutine(waiter(source.GetTask(), resumed));
    // Order matters: the frame after the destroy removes the waiting routine, and only then does
    // the result arrive. Resuming it at that point would run a coroutine whose frame no longer
    // exists.
    world.Destroy(window);
    Frames(1);
    source.SetResult(5);
    Frames(2);
    EXPECT_FALSE(resumed);
}

using Scenes = WorldTest;

TEST_F(Scenes, AdditiveLoadRunsOneStepPerFrameAndReportsProgress) {
    int built = 0;
    SceneDefinition scene;
    for (int i = 0; i < 3; ++i)
        scene.steps.push_back([&built](GameObject& root) { BuildPart(root, built); });
    world.scenes().Register("Main", scene);
    // An object that exists before loading, to show that the load adds to the world and does not
    // replace it.
    world.CreateObject("Loader");
    auto loading = world.scenes().LoadAsync("Main");
    std::vector<float> progress;
    // One frame per turn, with the progress noted after each. The scene cannot be found by name
    // until the load reports that it is done.
    while (!loading->isDone) {
        Frames(1);
        progress.push_back(loading->progress);
        if (!loading->isDone) {
            EXPECT_EQ(world.FindObject("Main"), nullptr) << "hidden until it opens";
        }
    }
    // The steps share the first 0.9, so three steps give 0.3 each. A fourth frame opens the scene
    // and takes it to 1.0.
    EXPECT_THAT(progress,
                testing::Pointwise(testing::FloatNear(1e-6f), std::vector<float>{0.3f, 0.6f, 0.9f, 1.0f}));
    EXPECT_EQ(built, 3);
    ASSERT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(world.roots()[1]->name(), "Main") << "loaded in addition to what was there";
    EXPECT_EQ(world.roots()[1]->children().size(), 3u);
}

TEST_F(Scenes, UnknownSceneLogsAndFinishesAtOnce) {
    DravikTest::LogCapture log;
    auto loading = world.scenes().LoadAsync("Nowhere");
    // The caller still gets an object that counts as done, so a loop waiting for it ends instead
    // of hanging.
    EXPECT_TRUE(loading->isDone);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

using FrameHooks = WorldTest;

TEST_F(FrameHooks, KeepTheirStateAndMayRemoveThemselvesWhileTheyRun) {
    std::vector<int> counts;
    // Made before subscribing because the callback needs its own subscription, which exists only
    // once the subscribe call has returned. Sharing it lets the callback hold the place that is
    // filled in afterwards.
    auto hook = std::make_shared<Engine::Subscription>();
    *hook = world.OnFrameStart.Subscribe([hook, &counts, count = 0]() mutable {
        counts.push_back(++count);
        // Removes the callback while it is running, so the event must cope with a listener leaving
        // in the middle of a call.
        if (count == 3) hook->Reset();
    });
    int others = 0;
    world.OnFrameStart.AddListener([&others] { ++others; });
    Frames(5);
    // Had the event called a fresh copy each time, the captured count would start over and the
    // list would hold ones.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}))
        << "the count lives on between frames; gone after the third";
    // The second listener runs in all five frames, including the one in which the first removes
    // itself.
    EXPECT_EQ(others, 5);
}

TEST(WorldRuns, EachStartsTheClockAndTheRandomSequenceOver) {
    std::vector<std::int32_t> first, second;
    {
        // The block ends the first world before the second begins, so they are not alive together.
        World world({100, 100});
        world.Frame(0.5f);
        for (int i = 0; i < 5; ++i)
            first.push_back(Random::Range(0, 1000000));
    }
    Random::Range(0, 10);  // drawn between the runs
    World world({100, 100});
    // The first world moved the clock by half a second, so zero shows that creating a world resets
    // it.
    EXPECT_EQ(Time::time, 0.0f);
    for (int i = 0; i < 5; ++i)
        second.push_back(Random::Range(0, 1000000));
    // Equal numbers despite the extra draw between the runs show that a new world seeds the
    // sequence again. Anything that draws while a world is being built shifts the numbers after
    // it.
    EXPECT_EQ(first, second);
}
