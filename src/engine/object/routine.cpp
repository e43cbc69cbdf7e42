/*
 * Starts routines under an owner and logs exceptions that escape them.
 */
#include "engine/object/routine.h"

#include <exception>
#include <string>

#include "engine/base/log.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() const {
    try {
        // Rethrows the exception in flight so that the handlers can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
}

std::shared_ptr<RoutineControl> Routine::Start(std::weak_ptr<const void> owner) && {
    auto control = frame_.promise().control;
    control->hasOwner = true;
    control->owner = std::move(owner);
    // Emptied before resuming, so this object's destructor doesn't destroy a frame it no longer
    // owns.
    std::exchange(frame_, {}).resume();
    return control;
}

}  // namespace Engine
