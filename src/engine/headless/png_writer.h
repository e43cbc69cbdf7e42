#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/bitmap.h"

namespace Engine {

// The PNG bytes of a screenshot.
std::vector<std::uint8_t> WritePng(const Bitmap& bitmap);

}  // namespace Engine
