/*
 * Builds the loading card and animates its phrase. The template hands the phrase object to the
 * component, which first freezes the layout at its widest form and then starts the endless dots.
 * Both steps write the same phrase argument, so the measuring has to be over before the first row
 * of dots is set.
 */
#include "ui/windows/loading/loading_popup.h"

#include <algorithm>

#include "engine/object/awaitables.h"
#include "engine/object/renderer.h"
#include "engine/toolkit/widgets/text.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI {

void LoadingPopup::Start() {
    HoldThePhraseStill();
    StartCoroutine(Dots());
}

void LoadingPopup::HoldThePhraseStill() {
    Engine::GameObject* object = text.get();
    LocalizedTextMesh* mesh = object ? PopupFrame::PhraseOf(*object) : nullptr;
    Engine::Text* label = object ? PopupFrame::TextOf(*object) : nullptr;
    if (!mesh || !label) return;
    // The widest the text gets is the phrase with the longest row of dots: its size, fitted to the
    // box, holds for every row.
    mesh->SetArg(std::string(FULL_ROW).substr(1), 0);
    // The fitted size is read while best fit is still on; once it is off, shorter rows can no
    // longer bring a larger font.
    label->fontSize = label->Layout().fontSize;
    label->bestFit = false;
    const Engine::Vector2 box = object->transform().SizeDelta();
    const float widest =
        Engine::FontService::Current().Measure(label->GetText(), label->face, label->fontSize);
    label->horizontalAlign = Engine::HorizontalAlign::Left;
    const float width = std::min(box.x, widest + 2);
    object->transform().SetSize({width, box.y});
    // The card closes up around the phrase's widest form.
    if (Engine::GameObject* card = object->parent()) {
        const Engine::Vector2 size = card->transform().SizeDelta();
        // The template's box is 482 wide: a phrase measuring 300 gets 302, and the card shrinks by
        // 180, from 760 to 580.
        card->transform().SetSize({size.x - (box.x - width), size.y});
    }
}

Engine::Routine LoadingPopup::Dots() {
    while (true) {
        if (Engine::GameObject* object = text.get())
            if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*object)) mesh->SetArg(suffix, 0);
        co_await Engine::WaitForSeconds{DOT_STEP};
        suffix += ".";
        // The sixth dot is cleared before it is shown, so a round has six steps, none to five
        // dots, and takes 3 seconds.
        if (suffix == FULL_ROW) suffix.clear();
    }
}

Engine::GameObject& LoadingPopupTemplate(Engine::GameObject& parent) {
    namespace Frame = PopupFrame;
    constexpr float WIDTH = 760, HEIGHT = 300, DISC = 90;
    Engine::GameObject& root = Frame::Root(parent);
    Engine::GameObject& card = Frame::Card(root, {WIDTH, HEIGHT});
    Frame::GameMark(card, {90 + 0.3f * DISC, HEIGHT / 2}, DISC);
    const float left = 90 + 1.2f * DISC + 30;
    Engine::GameObject& text =
        Frame::PhraseText(card, "Text", "loading", {left, 60}, {WIDTH - left - 50, HEIGHT - 120},
                          Frame::TITLE_SIZE, Engine::FontFace::Bold);
    // The phrase has to stay on one line, since its width is measured as one piece.
    Frame::TextOf(text)->wrap = false;
    root.AddComponent<LoadingPopup>(&text);
    return root;
}

}  // namespace DravikGame::UI
