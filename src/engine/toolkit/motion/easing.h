#pragma once

namespace Engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, OutBack };

// The eased progress for a linear progress t from 0 to 1.
float Evaluate(Ease ease, float t);

}  // namespace Engine
