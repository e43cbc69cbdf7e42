#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/object/math.h"

namespace Engine {

class GameObject;

// The keys the game reads. The numbers are fixed: the browser's page sends them.
enum class KeyCode {
    None = 0,
    Escape = 1,
    Backspace = 2,
    Delete = 3,
    Left = 4,
    Right = 5,
    Home = 6,
    End = 7,
    Return = 8,
    Tab = 9,
    Space = 10,
    Digit0 = 11,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9 = 20,
    Up = 21,
    Down = 22,
};
inline constexpr KeyCode LAST_KEY = KeyCode::Down;

// The key of a digit 0 to 9 (top row or keypad); None for anything else.
inline KeyCode DigitKey(int digit) {
    return digit >= 0 && digit <= 9 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + digit)
                                    : KeyCode::None;
}

// "escape", "backspace", …, "space", "up", "down", "0" to "9"; None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);

// Keys pressed in the current frame (the back key is Escape) that no focused control took for
// itself. A key pressed twice within one frame counts twice.
class Input {
public:
    static bool GetKeyDown(KeyCode key) { return GetKeyDownCount(key) > 0; }
    static int GetKeyDownCount(KeyCode key) {
        const auto found = down_.find(key);
        return found == down_.end() ? 0 : found->second;
    }

private:
    friend class World;
    static inline std::map<KeyCode, int> down_;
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
// A mouse moving over the object with no button down (a finger only moves while it touches).
class IPointerHoverHandler {
public:
    virtual ~IPointerHoverHandler() = default;
    virtual void OnPointerHover(const PointerEventData& data) = 0;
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

// A control the keyboard reaches: Tab, Shift+Tab and the arrows move the focus between the
// focusable controls of the top-most focus scope (a window), Return and Space activate the
// focused one. The focus is the event system's; a control only says what it can do.
class IFocusable {
public:
    virtual ~IFocusable() = default;
    // Whether it may have the focus now: it is shown and would take a click.
    virtual bool CanFocus() const = 0;
    // Return or Space while it has the focus.
    virtual void OnSubmit() = 0;
    // Keys it leaves to the game while it has the focus (a board's arrows): they neither move the
    // focus nor activate it, and reach Input as keys.
    virtual bool TakesKey(KeyCode /*key*/) const { return false; }
    virtual void OnFocusChanged(bool /*focused*/) {}
    // Whether the focus ring shows around it (a board shows its focus its own way).
    virtual bool ShowsFocusRing() const { return true; }
};

}  // namespace Engine
