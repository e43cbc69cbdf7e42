#pragma once

#include <memory>

#include "engine/object/awaitables.h"

namespace Engine {

// A routine: a coroutine that a component starts with StartCoroutine. It runs at once up to its
// first co_await and then resumes from the frame loop; it can await NextFrame, WaitForSeconds
// and Task<T>. It dies with its component, or when stopped through its handle.
class Routine {
public:
    struct promise_type : detail::PromiseBase {
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // An exception ends the routine; it is logged and goes no further.
        void unhandled_exception() const;
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    // Runs the routine up to its first wait; from then on the scheduler owns the frame.
    std::shared_ptr<RoutineControl> Start(std::weak_ptr<const void> owner) &&;

private:
    explicit Routine(co::coroutine_handle<promise_type> frame) : frame_(frame) {}
    co::coroutine_handle<promise_type> frame_;
};

// What StartCoroutine returns: stops the routine, tells whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineControl> control) : control_(control) {}

    bool IsRunning() const {
        auto c = control_.lock();
        return c && c->Alive();
    }
    void Stop() {
        if (auto c = control_.lock()) c->stopped = true;
    }

private:
    std::weak_ptr<RoutineControl> control_;
};

}  // namespace Engine
