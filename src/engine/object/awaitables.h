#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/time.h"
#include "engine/object/scheduler.h"

namespace Engine {

// Waits until the next frame. A waiting routine makes the loop run that frame at once, unless
// `wakes` is false: then it rides along with the next frame the loop runs for another reason (input,
// an animation, a timer), as something that only observes frames should.
struct NextFrame {
    bool wakes = true;

    std::function<bool()> ReadyCheck() const {
        const long frame = Time::frameCount;
        return [frame] { return Time::frameCount > frame; };
    }
    float WakeTime() const { return wakes ? Time::time : Scheduler::NEVER; }
};

// Waits `seconds` of scaled game time; never less than until the next frame. The loop sleeps until
// then if nothing else needs it.
struct WaitForSeconds {
    float seconds = 0.0f;

    std::function<bool()> ReadyCheck() const {
        const long frame = Time::frameCount;
        const float until = Time::time + seconds;
        return [frame, until] { return Time::frameCount > frame && Time::time >= until; };
    }
    float WakeTime() const { return Time::time + seconds; }
};

namespace detail {

// The awaiter every coroutine of the engine uses: it parks the frame with the scheduler until the
// awaited thing is ready. `Source` is a NextFrame, a WaitForSeconds or a Task.
template <class Source>
struct ParkAwaiter {
    Source source;
    std::shared_ptr<RoutineControl> control;

    bool await_ready() const {
        if constexpr (requires { source.IsCompleted(); }) return source.IsCompleted();
        return false;
    }
    void await_suspend(co::coroutine_handle<> frame) {
        float wakeAt = Scheduler::NEVER;
        if constexpr (requires { source.WakeTime(); }) wakeAt = source.WakeTime();
        Scheduler::Current().Park(frame, source.ReadyCheck(), control, wakeAt);
    }
    decltype(auto) await_resume() {
        if constexpr (requires { source.Result(); }) return source.Result();
    }
};

// Ends a coroutine by destroying its frame; the result was handed over before.
struct SelfDestroy {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> frame) const noexcept { frame.destroy(); }
    void await_resume() const noexcept {}
};

struct PromiseBase {
    std::shared_ptr<RoutineControl> control = std::make_shared<RoutineControl>();

    template <class Source>
    ParkAwaiter<std::decay_t<Source>> await_transform(Source&& source) {
        return {std::forward<Source>(source), control};
    }
    SelfDestroy final_suspend() const noexcept { return {}; }
};

}  // namespace detail
}  // namespace Engine
