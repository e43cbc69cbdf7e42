/*
 * Maps linear progress to eased progress, and tells when each curve first reaches its end.
 */
#include "engine/toolkit/motion/easing.h"

namespace Engine {
namespace {

constexpr float kBackC1 = 1.70158f, kBackC3 = kBackC1 + 1;
constexpr float kLanding = 0.8f, kHop = 0.05f;

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both give 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + kBackC3 * u * u * u + kBackC1 * u * u;
        }
        case Ease::FallAndSettle: {
            if (t < kLanding) return (t / kLanding) * (t / kLanding);
            const float u = (t - kLanding) / (1 - kLanding);
            // The dip is deepest at u = 0.5, that is t = 0.9, where the result is 1 - 4 * 0.05 *
            // 0.25 = 0.95.
            return 1 - 4 * kHop * u * (1 - u);
        }
    }
    return t;
}

float Arrival(Ease ease) {
    switch (ease) {
        case Ease::OutBack:
            // Solves kBackC3 * u^3 + kBackC1 * u^2 = 0 for the u other than 0: u = -kBackC1 /
            // kBackC3, so t is about 0.37. After that the curve overshoots and comes back.
            return 1 - kBackC1 / kBackC3;
        case Ease::FallAndSettle:
            return kLanding;
        default:
            return 1;
    }
}

}  // namespace Engine
