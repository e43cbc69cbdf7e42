/*
 * Turns key names into key codes by exact, case-sensitive match; a name that matches nothing gives
 * None.
 */
#include "engine/object/input.h"

#include <array>
#include <utility>

namespace Engine {

KeyCode KeyCodeFromName(std::string_view name) {
    // Only single characters take this path: "7" gives the digit 7 and so Digit7, while "12" falls
    // through to the table and ends as None.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return DigitKey(name[0] - '0');
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 12> names = {{
        {"escape", KeyCode::Escape},
        {"backspace", KeyCode::Backspace},
        {"delete", KeyCode::Delete},
        {"left", KeyCode::Left},
        {"right", KeyCode::Right},
        {"home", KeyCode::Home},
        {"end", KeyCode::End},
        {"return", KeyCode::Return},
        {"tab", KeyCode::Tab},
        {"space", KeyCode::Space},
        {"up", KeyCode::Up},
        {"down", KeyCode::Down},
    }};
    for (const auto& [text, key] : names)
        if (text == name) return key;
    return KeyCode::None;
}

}  // namespace Engine
