/*
 * Builds the object tree of the promotion window: a dimmed root, a card in its middle, and on the
 * card the title, icon, description and three answer buttons. The popup component sits on the root
 * and is created before the buttons, because each button is wired to one of its methods. The icon
 * and description start out empty, and references to them are handed to the popup, whose Init
 * fills them.
 */
#include "engine/media/art/icon_art.h"
#include "engine/object/focus.h"
#include "engine/object/world.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/canvas_fit.h"
#include "ui/kit/game_art.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_kit.h"
#include "ui/promo/other_game_promo_popup.h"

namespace DravikGame::UI {
namespace {

using Engine::GameObject;
using Engine::Vector2;

constexpr Vector2 CARD{880, 1000};
constexpr float ICON = 300;

// The listener holds a Ref instead of a plain pointer and tests it at each click, so a click after
// the popup is gone does nothing.
void Wire(Engine::Button& button, OtherGamePromoPopup& popup, void (OtherGamePromoPopup::*action)()) {
    button.onClick.AddListener([window = Engine::Ref<OtherGamePromoPopup>(&popup), action] {
        if (OtherGamePromoPopup* w = window.get()) (w->*action)();
    });
}

// The phrase key doubles as the first caption, which stays as the fallback text. It must not be
// empty, since MakeButton would then create no "Caption" child to dereference here.
Engine::Button& AnswerButton(GameObject& card, OtherGamePromoPopup& popup, const std::string& name,
                             Vector2 centre, Vector2 size, Kit::ButtonStyle style, const std::string& phrase,
                             void (OtherGamePromoPopup::*action)()) {
    Engine::Button& button = Kit::MakeButton(card, name, centre, size, style, phrase);
    Kit::Localize(*button.gameObject().FindChild("Caption"), phrase);
    Wire(button, popup, action);
    return button;
}

// Stands in for a promotion whose icon is not saved: a tile in the board's blue with a play sign.
void Placeholder(GameObject& tile) {
    Kit::AddShape(tile, Engine::Color::Hex(0x1565C0), Engine::Image::Shape::RoundedRectangle, 48);
    // The tile is taken to be ICON units square: the sign is 135 units wide, centred on {150,
    // 150}.
    GameObject& glyph = Kit::PlaceCentred(tile, "Glyph", {ICON / 2, ICON / 2}, {ICON * 0.45f, ICON * 0.45f});
    glyph.AddComponent<Engine::Image>().sprite = GameArt::Icon(Engine::Art::Icon::Play, ICON * 0.45f);
}

}  // namespace

GameObject& OtherGamePromoPopupTemplate(GameObject& parent) {
    GameObject& root = Kit::Fill(parent, "window");
    Kit::AddShape(root, Engine::Color::Hex(0x000000, 0.55f));
    auto& keyboard = root.AddComponent<Engine::FocusScope>();
    auto& popup = root.AddComponent<OtherGamePromoPopup>();
    const Vector2 canvas = root.world().referenceSize;
    // The card is centred on the world's reference size, not on the root's measured rectangle.
    GameObject& card = Kit::PlaceCentred(root, "Card", canvas / 2, CARD);
    Kit::Dress(card, Engine::Art::PanelStyle::Popup);
    card.AddComponent<Engine::CanvasFit>().centre = true;

    // The English title is the fallback for the phrase. It is 800 units wide, and a longer
    // translation shrinks from 64 to fit.
    GameObject& title = Kit::Label(card, "Title", {40, 40}, {CARD.x - 80, 100}, "Try our other game", 64,
                                   Engine::FontFace::Bold);
    title.GetComponent<Engine::Text>()->bestFit = true;
    title.GetComponent<Engine::Text>()->bestFitMaxSize = 64;
    Kit::Localize(title, "other_game");

    // The centre is {440, 320}, so the picture covers y 170 to 470 and ends 30 units above the
    // description. Placeholder and icon share centre and size, so swapping them moves nothing.
    const Vector2 iconCentre{CARD.x / 2, 170 + ICON / 2};
    GameObject& placeholder = Kit::PlaceCentred(card, "IconPlaceholder", iconCentre, {ICON, ICON});
    Placeholder(placeholder);
    GameObject& icon = Kit::PlaceCentred(card, "Icon", iconCentre, {ICON, ICON});
    auto& iconImage = icon.AddComponent<Engine::Image>();
    iconImage.preserveAspect = true;
    // Starts hidden so that only the placeholder shows until ShowIcon gets a sprite.
    icon.SetActive(false);

    GameObject& text = Kit::Label(card, "Description", {60, 500}, {CARD.x - 120, 190}, "", 42,
                                  Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    text.GetComponent<Engine::Text>()->bestFit = true;
    text.GetComponent<Engine::Text>()->bestFitMaxSize = 42;

    // The answers form a block: download covers x 140 to 740, and the two buttons below cover 140
    // to 430 and 450 to 740, so the outer edges line up with a gap of 20 between the two.
    Engine::Button& download =
        AnswerButton(card, popup, "OnDownloadBtnClick", {CARD.x / 2, 775}, {600, 120},
                     Kit::ButtonStyle::Primary, "download", &OtherGamePromoPopup::OnDownloadBtnClick);
    AnswerButton(card, popup, "OnLaterBtnClick", {CARD.x / 2 - 155, 910}, {290, 110},
                 Kit::ButtonStyle::Secondary, "later", &OtherGamePromoPopup::OnLaterBtnClick);
    AnswerButton(card, popup, "OnNeverBtnClick", {CARD.x / 2 + 155, 910}, {290, 110},
                 Kit::ButtonStyle::Secondary, "never", &OtherGamePromoPopup::OnNeverBtnClick);

    keyboard.primary = {&download};
    // These must be set before Init runs, because it skips a reference that is null and the window
    // would stay unfilled.
    popup.iconImg = &iconImage;
    popup.iconPlaceholder = &placeholder;
    popup.description = text.GetComponent<Engine::Text>();
    return root;
}

}  // namespace DravikGame::UI
