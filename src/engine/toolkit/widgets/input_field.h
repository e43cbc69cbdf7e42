#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/object/input.h"
#include "engine/toolkit/widgets/graphic.h"

namespace Engine {

class Text;

// A one-line text box. A click selects it for the keyboard and puts the caret at the end; typed
// UTF-8 text goes in at the caret, Backspace and Delete remove whole characters, the arrows,
// Home and End move the caret, Return ends editing. The keyboard's focus selects it too, and Tab
// leaves it. `textComponent` shows the text and `placeholder` is shown while it is empty.
class InputField : public Graphic, public IPointerClickHandler, public IKeyboardHandler, public IFocusable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    // Most characters (code points) the text may hold; 0 for no limit.
    int characterLimit = 0;
    bool interactable = true;

    const std::string& text() const { return text_; }
    // Sets the text without telling listeners; the caret goes to the end.
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return focused_; }
    std::size_t caretPosition() const { return caret_; }

    void OnPointerClick(const PointerEventData& data) override;
    void OnKey(KeyCode key) override;
    void OnTextInput(std::string_view utf8) override;
    void OnDeselect() override;
    bool CanFocus() const override { return interactable; }
    void OnSubmit() override { Select(); }
    void OnFocusChanged(bool focused) override;
    void LateUpdate() override;
    void Draw(Renderer& renderer, const DrawContext& context, const Rect& rect) override;

private:
    void Select();
    void Changed();
    void Refresh();

    std::string text_;
    std::size_t caret_ = 0;  // byte offset
    bool focused_ = false;
    float blink_ = 0.0f;
};

}  // namespace Engine
