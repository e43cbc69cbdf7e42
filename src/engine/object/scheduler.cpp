/*
 * Keeps suspended coroutine frames in one list, which each step sorts into dead ones to destroy,
 * ready ones to resume and the rest to keep. A resumed frame leaves the list and comes back only
 * by parking again. The control handed to Park must not be null, since Step and NextWake ask it
 * whether the frame is alive.
 */
#include "engine/object/scheduler.h"

#include <cassert>

namespace Engine {
namespace {
Scheduler* current = nullptr;
}

Scheduler& Scheduler::Current() {
    assert(current != nullptr && "no world is running");
    return *current;
}

void Scheduler::SetCurrent(Scheduler* scheduler) {
    current = scheduler;
}

void Scheduler::Park(co::coroutine_handle<> frame, std::function<bool()> ready,
                     std::shared_ptr<RoutineControl> control, float wakeAt) {
    parked_.push_back({frame, std::move(ready), std::move(control), wakeAt});
}

float Scheduler::NextWake() const {
    float next = NEVER;
    for (const Entry& entry : parked_)
        if (entry.wakeAt < next && entry.control->Alive()) next = entry.wakeAt;
    return next;
}

void Scheduler::Step() {
    // Taking the list out first lets a resumed frame park without disturbing this loop.
    std::vector<Entry> due = std::move(parked_);
    parked_.clear();
    std::vector<Entry> waiting;
    for (auto& entry : due) {
        if (!entry.control->Alive()) {
            entry.frame.destroy();
        } else if (entry.ready()) {
            entry.frame.resume();
        } else {
            waiting.push_back(std::move(entry));
        }
    }
    // Frames that parked while others ran go after the ones that were already waiting.
    waiting.insert(waiting.end(), std::make_move_iterator(parked_.begin()),
                   std::make_move_iterator(parked_.end()));
    parked_ = std::move(waiting);
}

void Scheduler::Clear() {
    // Destroying a frame runs its locals' destructors, which may park another, so this repeats
    // until none is left.
    while (!parked_.empty()) {
        std::vector<Entry> all = std::move(parked_);
        parked_.clear();
        for (auto& entry : all)
            entry.frame.destroy();
    }
}

}  // namespace Engine
