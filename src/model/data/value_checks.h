#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/log.h"

namespace DravikGame {

// Numbers that come from outside (a stored file, the remote configuration, the game server) are used
// only within the range the game gives them: anything else, an infinity or a NaN included, is ignored
// with a warning, and the field keeps `fallback`.
template <class T>
bool InRange(T value, T min, T max) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    return value >= min && value <= max;
}

template <class T>
std::string NumberText(T value) {
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::int64_t>(value));
    else
        return std::to_string(value);
}

template <class T>
void KeepInRange(T& value, T min, T max, T fallback, std::string_view what) {
    if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (InRange(static_cast<U>(value), static_cast<U>(min), static_cast<U>(max))) return;
    } else {
        if (InRange(value, min, max)) return;
    }
    Engine::Log::Warning("Ignored " + std::string(what) + " = " + NumberText(value) + " (outside " +
                         NumberText(min) + " to " + NumberText(max) + "); using " + NumberText(fallback));
    value = fallback;
}

// Counters stop at their type's limits instead of wrapping round.
template <class T>
T SaturatingAdd(T value, T delta) {
    static_assert(std::is_integral_v<T>);
    if (delta > 0 && value > std::numeric_limits<T>::max() - delta) return std::numeric_limits<T>::max();
    if (delta < 0 && value < std::numeric_limits<T>::min() - delta) return std::numeric_limits<T>::min();
    return static_cast<T>(value + delta);
}

}  // namespace DravikGame
