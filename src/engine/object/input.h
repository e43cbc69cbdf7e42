#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/object/math.h"

namespace Engine {

class GameObject;

enum class KeyCode {
    None,
    Escape,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Return,
    Tab,
    Space,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// The key of a digit 0 to 9 (top row or keypad); None for anything else.
inline KeyCode DigitKey(int digit) {
    return digit >= 0 && digit <= 9 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + digit)
                                    : KeyCode::None;
}

// "escape", "backspace", …, "space", "0" to "9"; None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);

// Keys pressed in the current frame (the back key is Escape).
class Input {
public:
    static bool GetKeyDown(KeyCode key) { return down_.count(key) > 0; }

private:
    friend class World;
    static inline std::set<KeyCode> down_;
};

// Canvas points are in reference units with y up, as object rectangles are.
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous drag step
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
// The selected object (an input field) receives the keyboard.
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnKey(KeyCode key) = 0;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace Engine
