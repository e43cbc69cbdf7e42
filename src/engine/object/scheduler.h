#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/object/coroutine.h"

namespace Engine {

// Whether a suspended routine may still run: stopped by its owner, or dead with the component that
// started it.
struct RoutineControl {
    bool stopped = false;
    bool hasOwner = false;
    std::weak_ptr<const void> owner;

    bool Alive() const { return !stopped && (!hasOwner || !owner.expired()); }
};

// Resumes suspended coroutines (routines and tasks) once per frame when what they wait for is
// ready. Every suspended frame is parked here, so the scheduler alone destroys frames that will
// never run again: stopped ones, ones whose owner died, and all that remain when it is cleared.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler() { Clear(); }

    // A wake time no frame needs to come for (a task's completion comes with a frame anyway).
    static constexpr float NEVER = std::numeric_limits<float>::infinity();

    // Parks a frame until `ready` holds; `wakeAt` is the scaled game time by which the frame loop
    // should run a frame for it (NEVER when it waits for something else to happen).
    void Park(co::coroutine_handle<> frame, std::function<bool()> ready,
              std::shared_ptr<RoutineControl> control, float wakeAt = NEVER);
    // Resumes what is ready, in the order it was parked; what parks meanwhile waits for the next step.
    void Step();
    // Destroys every parked frame.
    void Clear();
    bool Empty() const { return parked_.empty(); }
    // The earliest wake time of the frames still alive, or NEVER.
    float NextWake() const;

    static Scheduler& Current();
    static void SetCurrent(Scheduler* scheduler);

private:
    struct Entry {
        co::coroutine_handle<> frame;
        std::function<bool()> ready;
        std::shared_ptr<RoutineControl> control;
        float wakeAt;
    };
    std::vector<Entry> parked_;
};

}  // namespace Engine
