/*
 * Builds the common parts of popup windows from the UI kit's shapes, texts and buttons. Root comes
 * first, then Card on that root, then the builders that take the card or another parent. Title and
 * CloseButton read the card's width at the moment they are called, so the card must have its size
 * by then. A phrase or text sits either on the object itself or on its child named "Caption", and
 * PhraseOf and TextOf search those two places in that order.
 */
#include "ui/windows/frame/popup_frame.h"

#include <algorithm>

#include "engine/object/focus.h"
#include "engine/object/world.h"
#include "engine/toolkit/widgets/canvas_fit.h"
#include "game/view_helpers.h"
#include "ui/kit/even_captions.h"
#include "ui/kit/game_art.h"
#include "ui/kit/localized_text.h"
#include "ui/kit/palette.h"

namespace DravikGame::UI::PopupFrame {

// The FocusScope added here is the one Primary looks up, so Primary has to be given this object
// and not the card.
GameObject& Root(GameObject& parent) {
    GameObject& root = Kit::Fill(parent, "window");
    Kit::AddShape(root, Engine::Color::Hex(0x000000, 0.55f));
    // The keyboard moves between the window's own controls.
    root.AddComponent<Engine::FocusScope>();
    return root;
}

// The list replaces an earlier one instead of adding to it, so a window can call this again when
// its controls change. On an object without a FocusScope the call does nothing.
void Primary(GameObject& root, std::vector<Engine::Component*> controls) {
    if (auto* keyboard = root.GetComponent<Engine::FocusScope>())
        keyboard->primary.assign(controls.begin(), controls.end());
}

GameObject& Card(GameObject& root, Vector2 size) {
    GameObject& card = root.world().CreateObject("Card", &root);
    card.transform().Place({0.5f, 0.5f}, size);
    Kit::Dress(card, Engine::Art::PanelStyle::Popup);
    // The card's own image catches the pointer, so that a press beside a button hits nothing.
    Kit::AddShape(card, Engine::Color::Hex(0xFFFFFF, 0.0f));
    // The margin is set before the first fit, so that the card is already scaled with the right
    // room around it when it is returned.
    card.AddComponent<Engine::CanvasFit>().margin = CANVAS_MARGIN;
    FitToCanvas(card);
    card.AddComponent<Kit::EvenCaptions>();
    return card;
}

void FitToCanvas(GameObject& card) {
    if (auto* fit = card.GetComponent<Engine::CanvasFit>()) fit->Fit();
}

namespace {

// The text may shrink to half its nominal size and no further: 42 gives a range of 21 to 42.
// Fractions are cut off by the casts, so 35 gives 17 to 35.
Engine::Text& FittedText(GameObject& object, float fontSize, Engine::FontFace face, Engine::Color color) {
    Engine::Text& text = Kit::AddText(object, "", fontSize, face, color);
    text.bestFit = true;
    text.bestFitMaxSize = static_cast<int>(fontSize);
    text.bestFitMinSize = static_cast<int>(fontSize / 2);
    return text;
}

}  // namespace

GameObject& PhraseText(GameObject& parent, const std::string& name, const std::string& phrase,
                       Vector2 topLeft, Vector2 size, float fontSize, Engine::FontFace face,
                       Engine::Color color) {
    GameObject& object = Kit::Place(parent, name, topLeft, size);
    FittedText(object, fontSize, face, color);
    Kit::Localize(object, phrase);
    return object;
}

Engine::Image& Picture(GameObject& object, Engine::SpriteRef sprite, Engine::Color tint) {
    auto& image = object.AddComponent<Engine::Image>();
    image.sprite = std::move(sprite);
    image.color = tint;
    // Pictures lie on top of buttons and switches; if they took the pointer, a press on the
    // picture would not reach the control beneath.
    image.raycastTarget = false;
    return image;
}

Engine::Image& Glyph(GameObject& parent, const std::string& name, Engine::Art::Icon icon, Vector2 centre,
                     float size, Engine::Color tint) {
    return Picture(Kit::PlaceCentred(parent, name, centre, {size, size}), GameArt::Icon(icon, size), tint);
}

// The centres lie 0.3 of the size to either side, so the discs overlap by 0.4 of it and the mark
// is 1.6 sizes wide. With size 100 and centre x 200 they sit at 170 and 230, and the mark spans
// 120 to 280.
void GameMark(GameObject& parent, Vector2 centre, float size) {
    for (auto [color, x] :
         {std::pair{Engine::Art::DiscColor::RED, -0.3f}, {Engine::Art::DiscColor::YELLOW, 0.3f}})
        Picture(Kit::PlaceCentred(parent, "Pin", {centre.x + x * size, centre.y}, {size, size}),
                GameArt::Disc(color, size));
}

GameObject& PlainText(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size,
                      float fontSize, Engine::Color color) {
    GameObject& object = Kit::Place(parent, name, topLeft, size);
    FittedText(object, fontSize, Engine::FontFace::Regular, color);
    return object;
}

GameObject& Title(GameObject& card, const std::string& phrase, float top) {
    const float width = card.transform().SizeDelta().x;
    // The close button's corner stays free, and so does the mirrored one.
    const float side = CLOSE_INSET + CLOSE_BUTTON_SIZE + CLOSE_ROOM;
    // The side is 24 + 110 + 48 = 182, so a card 1000 wide leaves the title 636. Taking the same
    // amount off both sides keeps the title's box centred on the card.
    GameObject& title = PhraseText(card, "Title", phrase, {side, top}, {width - 2 * side, 100}, TITLE_SIZE,
                                   Engine::FontFace::Bold);
    // With wrapping off, a long title shrinks on one line through best fit and does not break into
    // a second. TextOf can be used without a check because PhraseText has just put the text on
    // this very object.
    TextOf(title)->wrap = false;
    return title;
}

Engine::Button& PhraseButton(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                             Kit::ButtonStyle style, const std::string& phrase) {
    // The caption starts empty: the phrase fills it at once.
    Engine::Button& button = Kit::MakeButton(parent, name, centre, size, style, " ");
    // The phrase goes on the "Caption" child that MakeButton creates, not on the button itself.
    // That child must exist under this name, as the result is dereferenced unchecked.
    Kit::Localize(*button.gameObject().FindChild("Caption"), phrase);
    return button;
}

void AnchorBottom(GameObject& object, float centreX, float fromBottom) {
    // The anchor moves to the parent's bottom-left corner and the present size is passed back in,
    // so the object must have its size before this call. From here y counts upwards, unlike the
    // top-left coordinates used elsewhere on a card.
    object.transform().Place({0, 0}, object.transform().SizeDelta(), {centreX, fromBottom});
}

void OptionalRow::Show(bool show) const {
    // Leaving early when the state is unchanged keeps the card from growing or shrinking twice.
    // The card's starting height must therefore match the row's starting state.
    if (!row || row->activeSelf() == show) return;
    row->SetActive(show);
    if (!card) return;
    const Vector2 size = card->transform().SizeDelta();
    // With a row height of 140, a card 800 tall becomes 660 when the row is hidden and 800 again
    // when it is shown.
    card->transform().SetSize({size.x, size.y + (show ? height : -height)});
}

namespace {

// A caption over the whole of an object, inset by `left` on its left.
void FaceCaption(GameObject& face, const std::string& phrase, Engine::Color color, float left, float size) {
    GameObject& caption =
        PhraseText(face, "Caption", phrase, {0, 0}, {0, 0}, size, Engine::FontFace::Bold, color);
    // The zero size given above does not matter, because the caption is stretched over the face
    // with 12 units on each side. The left inset is written afterwards, since Stretch would
    // overwrite it.
    caption.transform().Stretch(12);
    caption.transform().offsetMin.x = left;
    // A long caption takes two lines before it shrinks much.
    TextOf(caption)->wrap = true;
}

}  // namespace

Engine::Toggle& FaceToggle(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                           const std::string& phrase, Engine::ToggleGroup* group, float captionLeft,
                           float captionSize) {
    GameObject& object = Kit::PlaceCentred(parent, name, centre, size);
    // The transparent shape catches the pointer over the whole switch.
    Kit::AddShape(object, Engine::Color::Hex(0xFFFFFF, 0.0f));
    // The "Off" face is never hidden here. The "On" face is created after it, covers the same area
    // and is the toggle's graphic, so turning the switch on or off only shows or hides the upper
    // face.
    GameObject& off = Kit::Fill(object, "Off");
    Kit::Dress(off, Engine::Art::PanelStyle::SecondaryButton);
    FaceCaption(off, phrase, Palette::TEXT, captionLeft, captionSize);
    GameObject& on = Kit::Fill(object, "On");
    Kit::Dress(on, Engine::Art::PanelStyle::PrimaryButton);
    FaceCaption(on, phrase, Palette::PRIMARY_TEXT, captionLeft, captionSize);
    auto& toggle = object.AddComponent<Engine::Toggle>();
    toggle.graphic = &on;
    if (group) toggle.SetGroup(group);
    return toggle;
}

GameObject& LoadingCover(GameObject& parent, const std::string& name, float cornerRadius) {
    GameObject& cover = Kit::Fill(parent, name);
    Kit::AddShape(cover, Engine::Color::Hex(0x17335F, 0.92f),
                  cornerRadius > 0 ? Engine::Image::Shape::RoundedRectangle : Engine::Image::Shape::Rectangle,
                  cornerRadius);
    // The spinner and the word keep to the middle whatever size the cover takes; the word has room
    // for two lines, as a message of why nothing came may need.
    constexpr float spinner = 110, lines = 2 * 70;
    GameObject& middle = cover.world().CreateObject("Middle", &cover);
    // The middle part is 110 + 20 + 140 = 270 tall: the spinner takes the top 110, and the text
    // starts at 130, below a gap of 20.
    middle.transform().Place({0.5f, 0.5f}, {LOADING_COVER_WIDTH, spinner + 20 + lines});
    Glyph(middle, "Spinner", Engine::Art::Icon::Spinner, {LOADING_COVER_WIDTH / 2, spinner / 2}, spinner,
          Palette::PRIMARY)
        .gameObject()
        .AddComponent<Rotator>();
    GameObject& text = PhraseText(middle, "Text", "loading", {0, spinner + 20}, {LOADING_COVER_WIDTH, lines});
    if (LocalizedTextMesh* mesh = PhraseOf(text)) mesh->SetArg("", 0);
    return cover;
}

Engine::Button& CloseButton(GameObject& card) {
    const float width = card.transform().SizeDelta().x;
    // The inset is measured to the button's centre: 24 + 55 = 79. On a card 1000 wide the centre
    // is at x 921 and the right edge at 976, which leaves the 24 of CLOSE_INSET.
    const float inset = CLOSE_INSET + CLOSE_BUTTON_SIZE / 2;
    Engine::Button& button = Kit::MakeButton(card, "OnCloseButtonClick", {width - inset, inset},
                                             {CLOSE_BUTTON_SIZE, CLOSE_BUTTON_SIZE}, Kit::ButtonStyle::Round);
    Kit::AddIcon(button.gameObject(), Engine::Art::Icon::Close, CLOSE_BUTTON_SIZE * 0.45f);
    return button;
}

// A label on the object itself wins over one on its caption. A caption without a label also ends
// in null, so callers have to check the result.
LocalizedTextMesh* PhraseOf(GameObject& object) {
    if (auto* own = object.GetComponent<LocalizedText>()) return own->Mesh();
    if (GameObject* caption = object.FindChild("Caption"))
        if (auto* label = caption->GetComponent<LocalizedText>()) return label->Mesh();
    return nullptr;
}

Engine::Text* TextOf(GameObject& object) {
    if (auto* own = object.GetComponent<Engine::Text>()) return own;
    if (GameObject* caption = object.FindChild("Caption")) return caption->GetComponent<Engine::Text>();
    return nullptr;
}

}  // namespace DravikGame::UI::PopupFrame
