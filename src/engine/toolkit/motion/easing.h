#pragma once

namespace Engine {

// FallAndSettle falls as InQuad, reaches the end at 80% of the time, hops back a twentieth of the
// way and settles.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, OutBack, FallAndSettle };

// The eased progress for a linear progress t from 0 to 1.
float Evaluate(Ease ease, float t);
// The linear progress at which the eased one first reaches 1: where a falling thing lands.
float Arrival(Ease ease);

}  // namespace Engine
