/*
 * Spends one frame's share of a long job by calling a step again and again, against either a clock
 * or a count, whichever the file-wide share holds.
 */
#include "engine/base/work_slice.h"

#include <algorithm>

namespace Engine {
namespace {

struct Share {
    std::chrono::microseconds time{0};  // zero: a number of steps
    int steps = WorkSlice::DEFAULT_STEPS;
};

Share share;

}  // namespace

bool WorkSlice::Run(const std::function<bool()>& step) {
    if (share.time.count() == 0) {
        for (int i = 0; i < share.steps; ++i)
            if (step()) return true;
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + share.time;
    do {
        if (step()) return true;
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

void WorkSlice::GiveTime(std::chrono::microseconds perFrame) {
    // At least one microsecond, since Run takes a zero time to mean counted steps.
    share = {std::max(perFrame, std::chrono::microseconds(1)), 1};
}

void WorkSlice::GiveSteps(int perFrame) {
    share = {std::chrono::microseconds(0), std::max(perFrame, 1)};
}

}  // namespace Engine
