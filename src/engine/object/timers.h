#pragma once

#include <functional>

#include "engine/object/routine.h"

namespace Engine {

class World;

// Timers are routines: the component that starts one (StartCoroutine) owns it, and it ends with
// the component or when stopped through its handle, so its callback may use the component freely.

// Calls `func` once `seconds` of game time have gone by, counted frame by frame from the frame the
// timer starts in (that frame's time included) and only on frames on which `paused` (when given) is
// false; `func` runs on the first frame whose count reaches `seconds`, at once for 0 or less. The
// count is tested before the pause: a timer whose count is reached fires even if paused since. The
// loop may sleep until the time is up; a paused timer waits for something else to wake it.
Routine CallAfter(World& world, float seconds, std::function<void()> func, std::function<bool()> paused = {});

// Calls `func` after `startDelay` seconds of game time and then every `stepDelay` seconds. With a
// step of 0 it runs once per frame, observing the frames that run without keeping the loop awake.
Routine CallEvery(float stepDelay, std::function<void()> func, float startDelay = 0.0f);

}  // namespace Engine
