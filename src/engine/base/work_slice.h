#pragma once

#include <chrono>
#include <functional>

namespace Engine {

// How much of a frame work spread over frames (making the music) may take, a short step at a time.
// The desktop and the browser give each frame a time: steps go on while it lasts, one at least, so a
// slow machine takes more frames rather than longer ones. Elsewhere (tests, the headless app), where a
// run must go the same way on every machine, each frame gets a fixed number of steps.
class WorkSlice {
public:
    static constexpr int DEFAULT_STEPS = 5;

    // Runs `step` (true once the work is done) for one frame's share; true once the work is done.
    static bool Run(const std::function<bool()>& step);
    static void GiveTime(std::chrono::microseconds perFrame);
    static void GiveSteps(int perFrame);
};

}  // namespace Engine
