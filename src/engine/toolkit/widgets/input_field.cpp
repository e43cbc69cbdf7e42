#include "engine/toolkit/widgets/input_field.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/toolkit/widgets/text.h"
#include "engine/toolkit/widgets/utf8.h"

namespace Engine {

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = text;
    caret_ = text_.size();
    Refresh();
}

void InputField::OnPointerClick(const PointerEventData&) {
    Select();
}

void InputField::Select() {
    if (!interactable || focused_) return;
    focused_ = true;
    caret_ = text_.size();
    blink_ = 0.0f;
    gameObject().world().events().SetSelected(this);
}

void InputField::OnFocusChanged(bool focused) {
    if (focused)
        Select();
    else if (focused_)
        gameObject().world().events().SetSelected(nullptr);
}

void InputField::OnKey(KeyCode key) {
    switch (key) {
        case KeyCode::Backspace:
            if (caret_ > 0) {
                const std::size_t from = Utf8::Previous(text_, caret_);
                text_.erase(from, caret_ - from);
                caret_ = from;
                Changed();
            }
            break;
        case KeyCode::Delete:
            if (caret_ < text_.size()) {
                text_.erase(caret_, Utf8::Next(text_, caret_) - caret_);
                Changed();
            }
            break;
        case KeyCode::Left:
            caret_ = Utf8::Previous(text_, caret_);
            break;
        case KeyCode::Right:
            caret_ = Utf8::Next(text_, caret_);
            break;
        case KeyCode::Home:
            caret_ = 0;
            break;
        case KeyCode::End:
            caret_ = text_.size();
            break;
        case KeyCode::Return:
            gameObject().world().events().SetSelected(nullptr);
            break;
        default:
            break;
    }
    blink_ = 0.0f;
}

void InputField::OnTextInput(std::string_view utf8) {
    std::string accepted;
    std::size_t length = Utf8::Length(text_);
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t next = Utf8::Next(utf8, pos);
        const unsigned char first = static_cast<unsigned char>(utf8[pos]);
        const bool control = first < 0x20 || first == 0x7F;
        if (!control && (characterLimit <= 0 || length < static_cast<std::size_t>(characterLimit))) {
            accepted.append(utf8.substr(pos, next - pos));
            ++length;
        }
        pos = next;
    }
    if (accepted.empty()) return;
    text_.insert(caret_, accepted);
    caret_ += accepted.size();
    Changed();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Changed() {
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (textComponent) textComponent->SetText(text_);
    if (placeholder) placeholder->gameObject().SetActive(text_.empty());
}

void InputField::LateUpdate() {
    if (!focused_) return;
    blink_ += Time::unscaledDeltaTime;
    gameObject().world().KeepAwake();
}

void InputField::Draw(Renderer& renderer, const DrawContext& context, const Rect& rect) {
    const bool caretShown = std::fmod(blink_, 1.0f) < 0.5f;
    if (!focused_ || !caretShown || !textComponent) return;
    const Text& shown = *textComponent;
    const Rect textRect = shown.transform().GetRect();
    const float size = shown.ResolvedFontSize();
    const FontService& fonts = FontService::Current();
    const float full = fonts.Measure(text_, shown.face, size);
    float left = textRect.x;
    if (shown.horizontalAlign == HorizontalAlign::Center)
        left = textRect.center().x - full / 2;
    else if (shown.horizontalAlign == HorizontalAlign::Right)
        left = textRect.xMax() - full;
    // The text object sits inside the field; its rectangle is centred like the field's.
    const float x = left + fonts.Measure(std::string_view(text_).substr(0, caret_), shown.face, size) +
                    shown.transform().LocalPosition().x;
    const float height = size * 1.1f;
    renderer.FillBox(context.Map({x, rect.center().y - height / 2, 4.0f, height}),
                     shown.color.WithAlpha(context.Alpha()));
}

}  // namespace Engine
