/*
 * Builds the store popup's object tree and returns its root. One row helper runs twice, for hints
 * and for cancels, and hands back the count label and button it made. Those pieces go into a
 * StorePopup component on the root, and the three buttons are wired to its handlers last, since
 * wiring needs the component to exist.
 */
#include "ui/windows/store/store_template.h"

#include "ui/kit/palette.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/store/store_popup.h"

namespace DravikGame::UI {
namespace {

namespace Frame = PopupFrame;
using Engine::GameObject;
using Engine::Vector2;

constexpr float WIDTH = 960;
constexpr float PAD = 60;
constexpr float ROW_TOP = 300;
constexpr float ROW_HEIGHT = 170;
constexpr float ICON_SIZE = 110;
constexpr Vector2 VIDEO_BUTTON{330, Frame::BUTTON_HEIGHT};

struct BonusRow {
    LocalizedTextMesh* count = nullptr;
    Engine::Button* button = nullptr;
};

// What one bonus row shows and its objects' names.
struct BonusLook {
    Engine::Art::Icon icon;
    const char* countName;
    const char* countPhrase;
    const char* buttonName;
    const char* buttonPhrase;
};

// One bonus: its icon, the count the player has ({0} of the phrase) and the video button.
BonusRow Row(GameObject& card, float top, const BonusLook& look) {
    // Icon, text and button are aligned on the row's middle line: 385 for the first row, 555 for
    // the second.
    const float middle = top + ROW_HEIGHT / 2;
    Frame::Glyph(card, "Icon", look.icon, {PAD + ICON_SIZE / 2, middle}, ICON_SIZE, Palette::PRIMARY);
    const float textLeft = PAD + ICON_SIZE + 30;
    // The text gets what the icon and button leave: 960 - 60 - 330 - 30 - 200 = 340, so it ends at
    // 540, 30 short of the button's left edge at 570.
    const float textWidth = WIDTH - PAD - VIDEO_BUTTON.x - 30 - textLeft;
    GameObject& count = Frame::PhraseText(card, look.countName, look.countPhrase, {textLeft, middle - 50},
                                          {textWidth, 100}, Frame::BODY_SIZE);
    Engine::Button& button =
        Frame::PhraseButton(card, look.buttonName, {WIDTH - PAD - VIDEO_BUTTON.x / 2, middle}, VIDEO_BUTTON,
                            Kit::ButtonStyle::Primary, look.buttonPhrase);
    return {Frame::PhraseOf(count), &button};
}

}  // namespace

GameObject& StorePopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    // The height follows the two rows: 300 + 2 * 170 + 60 = 700. A third row would need the factor
    // raised.
    GameObject& card = Frame::Card(root, {WIDTH, ROW_TOP + 2 * ROW_HEIGHT + PAD});
    Frame::Title(card, "store");
    GameObject& description =
        Frame::PhraseText(card, "Text", "store_desc", {PAD, 150}, {WIDTH - 2 * PAD, 120}, Frame::BODY_SIZE,
                          Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    const BonusRow hints =
        Row(card, ROW_TOP,
            {Engine::Art::Icon::Hint, "HintCount", "hints_count", "OnFreeHintButtonClick", "free_hint"});
    const BonusRow reverts = Row(card, ROW_TOP + ROW_HEIGHT,
                                 {Engine::Art::Icon::Cancel, "RevertCount", "cancels_count",
                                  "OnFreeRevertButtonClick", "free_cancel"});
    Engine::Button& close = Frame::CloseButton(card);
    // A bonus while a video is ready; the way out otherwise.
    Frame::Primary(root, {hints.button, reverts.button, &close});
    // Parts is filled by position. The two counts share a type, as do the two buttons, so swapping
    // hints and reverts would still compile but update the wrong row.
    auto& popup = root.AddComponent<StorePopup>(StorePopup::Parts{
        hints.count, reverts.count, hints.button, reverts.button, Frame::PhraseOf(description)});
    Frame::Wire(*hints.button, popup, [](StorePopup& p) { p.OnFreeHintButtonClick(); });
    Frame::Wire(*reverts.button, popup, [](StorePopup& p) { p.OnFreeRevertButtonClick(); });
    Frame::Wire(close, popup, [](StorePopup& p) { p.OnCloseButtonClick(); });
    return root;
}

}  // namespace DravikGame::UI
