#include "engine/toolkit/widgets/key_area.h"

#include <algorithm>

namespace Engine {

bool KeyArea::TakesKey(KeyCode key) const {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace Engine
