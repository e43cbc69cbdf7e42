#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/text.h"
#include "engine/toolkit/widgets/toggle.h"
#include "game/localization/localized_text_mesh.h"
#include "ui/kit/ui_kit.h"

// The parts every window template is made of. Positions inside a card are top-left coordinates of
// the card (y down), as layouts are drawn up; texts are phrase keys of the localization tables.
namespace DravikGame::UI::PopupFrame {

using Engine::GameObject;
using Engine::Vector2;

inline constexpr float TITLE_SIZE = 72;
inline constexpr float BODY_SIZE = 42;
inline constexpr float CAPTION_SIZE = 34;
inline constexpr float BUTTON_HEIGHT = 120;
inline constexpr float CLOSE_BUTTON_SIZE = 110;
// The close button sits this far in from the card's top and right edges; texts keep CLOSE_ROOM
// clear of it.
inline constexpr float CLOSE_INSET = 24;
inline constexpr float CLOSE_ROOM = 48;
// Below this a text may run the card's whole width.
inline constexpr float BELOW_CLOSE = CLOSE_INSET + CLOSE_BUTTON_SIZE + CLOSE_ROOM;
// The least room a card keeps to the canvas edges.
inline constexpr float CANVAS_MARGIN = 40;
// Trophies and stars.
inline constexpr Engine::Color GOLD = Engine::Color::Hex(0xFFD54F);

// The window's root over the whole canvas: a dimmed backdrop that also keeps the pointer away
// from the screen below, and the keyboard among the window's controls.
GameObject& Root(GameObject& parent);

// The controls the keyboard's focus starts on when the window opens, the first of them that can take
// it (a control may be hidden for some windows); `root` is the window's root.
void Primary(GameObject& root, std::vector<Engine::Component*> controls);

// The window's card: a popup panel of `size`, centred on the canvas and fitted to it, also when the
// canvas turns.
GameObject& Card(GameObject& root, Vector2 size);
// Scales a card down just enough to keep it inside the canvas at its current size; a card that
// fits keeps its own size. Windows whose size comes with their data call it again.
void FitToCanvas(GameObject& card);

// A text bound to a phrase (best fit up to `fontSize`, so that every language fits its box).
GameObject& PhraseText(GameObject& parent, const std::string& name, const std::string& phrase,
                       Vector2 topLeft, Vector2 size, float fontSize = BODY_SIZE,
                       Engine::FontFace face = Engine::FontFace::Regular,
                       Engine::Color color = Engine::Color::Hex(0xFFFFFF));
// A picture on an object that the pointer passes through; a null sprite leaves it to be set later.
Engine::Image& Picture(GameObject& object, Engine::SpriteRef sprite, Engine::Color tint = Engine::Color{});
// One of the game's icons in a square of `size` centred on `centre`.
Engine::Image& Glyph(GameObject& parent, const std::string& name, Engine::Art::Icon icon, Vector2 centre,
                     float size, Engine::Color tint);

// The game's mark: a red and a yellow disc of `size`, overlapping, centred on `centre`.
void GameMark(GameObject& parent, Vector2 centre, float size);

// A plain text the window writes itself.
GameObject& PlainText(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size,
                      float fontSize = BODY_SIZE, Engine::Color color = Engine::Color::Hex(0xFFFFFF));
// The window's title across the top of the card.
GameObject& Title(GameObject& card, const std::string& phrase, float top = 40);

// A button with a phrase as its caption; `name` is the operation it is wired to.
Engine::Button& PhraseButton(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                             Kit::ButtonStyle style, const std::string& phrase);
// Anchors an object to the bottom edge of its parent: its centre `fromBottom` above the edge and
// `centreX` from the left. Parts that sit at the bottom of a card stay there when the card
// grows or shrinks.
void AnchorBottom(GameObject& object, float centreX, float fromBottom);
// A row of a card that a window may hide (a button only some games offer). The card grows or
// shrinks by the row's height with it and keeps its middle, so that the parts anchored to its top
// and to its bottom close up around the row.
struct OptionalRow {
    Engine::Ref<GameObject> row;
    Engine::Ref<GameObject> card;
    float height = 0;

    // A row already in that state changes nothing.
    void Show(bool show) const;
};

// A switch with two faces: secondary while off, amber while on, both captioned with the phrase.
// `captionLeft` leaves room for a picture on its left; a group makes it one of several choices.
Engine::Toggle& FaceToggle(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                           const std::string& phrase, Engine::ToggleGroup* group, float captionLeft = 12,
                           float captionSize = 48);

// A cover over the whole of `parent` while its data load: a spinner (a Rotator, not yet turning)
// over the word "Loading", both in a middle part ("Middle") LOADING_COVER_WIDTH wide.
inline constexpr float LOADING_COVER_WIDTH = 900;
GameObject& LoadingCover(GameObject& parent, const std::string& name, float cornerRadius = 0);

// The round close button in the card's top-right corner, named after OnCloseButtonClick.
Engine::Button& CloseButton(GameObject& card);

// The phrase label on an object made by PhraseText or on a button's caption; null without one.
LocalizedTextMesh* PhraseOf(GameObject& object);
Engine::Text* TextOf(GameObject& object);

// Runs `action` on the window when the button is clicked, as long as the window lives.
template <class Window, class Action>
void Wire(Engine::Button& button, Window& window, Action action) {
    button.onClick.AddListener([window = Engine::Ref<Window>(&window), action] {
        if (Window* w = window.get()) action(*w);
    });
}

}  // namespace DravikGame::UI::PopupFrame
