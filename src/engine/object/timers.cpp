/*
 * Two timer coroutines, one adding up frame time so that it can pause, the other chaining timed
 * waits until its frame is destroyed.
 */
#include "engine/object/timers.h"

#include "engine/base/time.h"
#include "engine/object/awaitables.h"
#include "engine/object/world.h"

namespace Engine {

Routine CallAfter(World& world, float seconds, std::function<void()> func, std::function<bool()> paused) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        if (!paused || !paused()) {
            elapsed += Time::deltaTime;
            // After 0.25 of 1 second it asks for a frame within 0.75; while paused it asks for
            // none.
            world.RequestFrameIn(seconds - elapsed);
        }
        co_await NextFrame{.wakes = false};
    }
    if (func) func();
}

Routine CallEvery(float stepDelay, std::function<void()> func, float startDelay) {
    co_await WaitForSeconds{startDelay};
    for (;;) {
        if (func) func();
        if (stepDelay > 0.0f)
            co_await WaitForSeconds{stepDelay};
        else
            co_await NextFrame{.wakes = false};
    }
}

}  // namespace Engine
