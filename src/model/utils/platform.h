#pragma once

#include "engine/base/device.h"

namespace DravikGame::Utils {

// The phone experience (true) or the browser variant (false); the code branches on it.
inline bool IsMobile() {
    return Engine::Device::Current().IsMobilePlatform();
}

}  // namespace DravikGame::Utils
