#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/object/awaitables.h"

namespace Engine {

namespace detail {

template <class T>
struct TaskState {
    bool done = false;
    std::exception_ptr error;
    std::optional<T> value;
};
template <>
struct TaskState<void> {
    bool done = false;
    std::exception_ptr error;
};

template <class T>
struct TaskReturn {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    void return_value(T value) {
        state->value = std::move(value);
        state->done = true;
    }
};
template <>
struct TaskReturn<void> {
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
    void return_void() const { state->done = true; }
};

}  // namespace detail

// An asynchronous result: an HTTP answer, a host-page reply, or the result of a coroutine that
// returns Task<T>. Routines and other tasks `co_await` it and resume from the frame loop once it
// is complete; an exception stored in it is thrown again where it is awaited. A Task coroutine
// starts at once and lives until it ends, whether or not anybody still waits for it.
template <class T = void>
class Task {
public:
    struct promise_type : detail::PromiseBase, detail::TaskReturn<T> {
        Task get_return_object() const { return Task(this->state); }
        co::suspend_never initial_suspend() const noexcept { return {}; }
        void unhandled_exception() const {
            this->state->error = std::current_exception();
            this->state->done = true;
        }
    };

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsCompleted() const { return state_->done; }
    // The value; throws the stored exception of a failed task. Only valid once completed.
    decltype(auto) Result() const {
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return (*state_->value);
    }
    std::function<bool()> ReadyCheck() const {
        return [state = state_] { return state->done; };
    }

    // A template of its own, so that Task<void> can be instantiated at all.
    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->value = std::move(value);
        state->done = true;
        return Task(state);
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

// The producing side of a task that no coroutine computes (a request a backend completes).
template <class T = void>
class TaskCompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsCompleted() const { return state_->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        state_->value = std::move(value);
        state_->done = true;
    }
    void SetResult() requires std::is_void_v<T> { state_->done = true; }

private:
    std::shared_ptr<detail::TaskState<T>> state_ = std::make_shared<detail::TaskState<T>>();
};

}  // namespace Engine
