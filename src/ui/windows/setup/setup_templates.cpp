/*
 * Builds the object trees of four setup dialogs: game mode, difficulty, player names and disc
 * colour. Each builder makes a root and a card, places the widgets on it, and then adds the popup
 * component to the root, handing it references to the widgets it will drive. Handlers are
 * connected last, because they need the finished popup. Nothing here decides what a choice means;
 * presses and edits are passed on to the popup's own methods, and the caller gets the root back.
 */
#include "ui/windows/setup/setup_templates.h"

#include <string>

#include "engine/media/art/marker_art.h"
#include "engine/object/world.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/input_field.h"
#include "engine/toolkit/widgets/layout_group.h"
#include "engine/toolkit/widgets/toggle.h"
#include "model/utils/text_format.h"
#include "ui/kit/palette.h"
#include "ui/windows/frame/popup_art.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/setup/ai_selection_popup.h"
#include "ui/windows/setup/color_selection_item.h"
#include "ui/windows/setup/color_selection_popup.h"
#include "ui/windows/setup/game_mode_popup.h"
#include "ui/windows/setup/human_selection_popup.h"

namespace DravikGame::UI {
namespace {

namespace Frame = PopupFrame;
using Engine::Button;
using Engine::GameObject;
using Engine::Vector2;
using Kit::ButtonStyle;

// Card width, side margin and the space between neighbouring buttons. Full-width content is
// therefore 900 - 2 * 90 = 720 wide.
constexpr float WIDTH = 900;
constexpr float PAD = 90;
constexpr float GAP = 24;

// Connects one switch of a pair to its popup. `constant` is the value this switch stands for, so
// both switches of a pair can share the same two handlers.
template <class Popup>
void WireToggle(Engine::Toggle& toggle, Popup& popup, void (Popup::*click)(bool), void (Popup::*change)(bool),
                bool constant) {
    toggle.onValueChanged.AddListener(
        [window = Engine::Ref<Popup>(&popup), click, change, constant](bool isOn) {
            // The reference finds nothing once the popup is destroyed, so a late toggle event is
            // dropped.
            Popup* p = window.get();
            if (!p) return;
            // The choice is reported before the change, and only by the switch that goes on; the
            // one going off reports just its change with false.
            if (isOn) (p->*click)(constant);
            (p->*change)(isOn);
        });
}

}  // namespace

// The index of a switch in `parts` carries meaning: slot 0 stands for true (AI, white) and slot 1
// for false (human, black). The wiring loops at the end rely on the same mapping, so the two must
// be changed together.
GameObject& GameModePopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    GameObject& card = Frame::Card(root, {WIDTH, 900});
    Frame::Title(card, "game_mode");
    // Two switches side by side fill the content width: (720 - 24) / 2 = 348 each. Their centres
    // are at 90 + 174 = 264 and 900 - 90 - 174 = 636, which leaves the 24 gap from 438 to 462.
    const float half = (WIDTH - 2 * PAD - GAP) / 2;
    const float leftX = PAD + half / 2, rightX = WIDTH - PAD - half / 2;
    const Vector2 label{WIDTH - 2 * PAD, 60};
    Frame::PhraseText(card, "Opponent", "opponent", {PAD, 170}, label, Frame::BODY_SIZE,
                      Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    // The group makes the two opponent switches exclude each other. The move order below has a
    // group of its own, so that the two choices stay independent.
    auto& enemyGroup = card.world().CreateObject("Enemy", &card).AddComponent<Engine::ToggleGroup>();
    GameModePopup::Parts parts;
    parts.gameEnemy[0] =
        &Frame::FaceToggle(card, "OnEnemyToggleClick(true)", {leftX, 300}, {half, 130}, "vs_ai", &enemyGroup);
    parts.gameEnemy[1] = &Frame::FaceToggle(card, "OnEnemyToggleClick(false)", {rightX, 300}, {half, 130},
                                            "vs_human", &enemyGroup);

    Frame::PhraseText(card, "MoveOrder", "move_order", {PAD, 410}, label, Frame::BODY_SIZE,
                      Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    auto& colorGroup = card.world().CreateObject("Color", &card).AddComponent<Engine::ToggleGroup>();
    // Black moves first: the first switch shows player one's disc, the second player two's.
    constexpr float disc = 100, captionLeft = disc + 30;
    // The left switch fills slot 1, not 0: moving first means playing black, and slot 0 belongs to
    // white.
    parts.gameColor[1] = &Frame::FaceToggle(card, "OnColorToggleClick(false)", {leftX, 550}, {half, 150},
                                            "move_first", &colorGroup, captionLeft);
    parts.gameColor[0] = &Frame::FaceToggle(card, "OnColorToggleClick(true)", {rightX, 550}, {half, 150},
                                            "move_second", &colorGroup, captionLeft);
    for (int side = 0; side < 2; ++side) {
        // `1 - side` undoes the slot order: side 0 takes slot 1, the left switch, and side 1 takes
        // slot 0, the right one.
        GameObject& toggle = parts.gameColor[static_cast<std::size_t>(1 - side)]->gameObject();
        // The disc is centred at 20 + 50 = 70 and so covers 20 to 120, which keeps it 10 short of
        // the caption's start at 130. The 75 is half of the switch's height of 150.
        GameObject& pin = Kit::PlaceCentred(toggle, "Pin", {20 + disc / 2, 75}, {disc, disc});
        // No sprite is given here; the image goes to the popup through the pin fields of `parts`.
        Engine::Image& image = Frame::Picture(pin, nullptr);
        (side == 0 ? parts.playerOnePin : parts.playerTwoPin) = &image;
    }
    Button& ok = Frame::PhraseButton(card, "OnOKButtonClick", {WIDTH / 2, 770},
                                     {WIDTH - 2 * PAD, Frame::BUTTON_HEIGHT}, ButtonStyle::Primary, "next");
    Button& close = Frame::CloseButton(card);
    Frame::Primary(root, {&ok});
    // Every entry of `parts` has to be filled by now, since the popup receives them in its
    // constructor.
    auto& popup = root.AddComponent<GameModePopup>(parts);
    for (bool isAI : {true, false})
        WireToggle(*parts.gameEnemy[isAI ? 0 : 1], popup, &GameModePopup::OnEnemyToggleClick,
                   &GameModePopup::OnEnemyToggleValueChange, isAI);
    for (bool isWhite : {true, false})
        WireToggle(*parts.gameColor[isWhite ? 0 : 1], popup, &GameModePopup::OnColorToggleClick,
                   &GameModePopup::OnColorToggleValueChange, isWhite);
    Frame::Wire(ok, popup, [](GameModePopup& p) { p.OnOKButtonClick(); });
    Frame::Wire(close, popup, [](GameModePopup& p) { p.OnCloseButtonClick(); });
    return root;
}

// The card grows with the number of levels: five would need 170 + 5 * 120 + 4 * 24 + 60 = 926.
GameObject& AISelectionPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    constexpr int levels = DravikModel::DIFFICULTY_LEVEL_COUNT;
    constexpr float row = 120, top = 170;
    GameObject& card = Frame::Card(root, {WIDTH, top + levels * row + (levels - 1) * GAP + 60});
    Frame::Title(card, "choose_difficulty");
    std::vector<Button*> buttons;
    std::vector<Engine::Ref<GameObject>> markers;
    for (int diff = 0; diff < levels; ++diff) {
        // Vertical centre of the row: level 0 is at 170 + 60 = 230, level 1 one row and one gap
        // lower at 374.
        const float y = top + static_cast<float>(diff) * (row + GAP) + row / 2;
        Button& button =
            Frame::PhraseButton(card, "OnDifficultyClick(" + std::to_string(diff) + ")", {WIDTH / 2, y},
                                {WIDTH - 2 * PAD, row}, ButtonStyle::Secondary, Utils::GetAiNameByDiff(diff));
        // One star per level, at the button's left; the caption keeps clear of them. Five stars
        // take the room that four of the old size took, so the captions keep their size.
        constexpr float star = 4 * (34 + 4) / static_cast<float>(levels) - 4, stars = 40 + levels * (star + 4);
        // Level 0 gets one star, and each further level one more.
        for (int i = 0; i <= diff; ++i)
            Frame::Glyph(button.gameObject(), "Star", Engine::Art::Icon::Star,
                         {40 + static_cast<float>(i) * (star + 4), row / 2}, star, Frame::GOLD);
        // The inset is 192 for any number of levels, as the star size is derived from it: with
        // five, a star is 152 / 5 - 4 = 26.4 and 40 + 5 * 30.4 = 192. Both sides get the same
        // inset to keep the caption in the middle of the button. The lookup depends on the child
        // being named "Caption".
        button.gameObject().FindChild("Caption")->transform().offsetMin.x = stars;
        button.gameObject().FindChild("Caption")->transform().offsetMax.x = -stars;
        // Levels 0 and 1 have no marker, so entry i of `markers` belongs to level i + 2.
        if (diff > 1) {
            // Marks the levels that the plain web variant leaves to the app.
            markers.emplace_back(&Frame::Glyph(button.gameObject(), "AppMarker", Engine::Art::Icon::Store,
                                               {WIDTH - 2 * PAD - 60, row / 2}, 64, Palette::PRIMARY)
                                      .gameObject());
        }
        buttons.push_back(&button);
    }
    Button& close = Frame::CloseButton(card);
    auto& popup = root.AddComponent<AISelectionPopup>(
        markers, std::vector<Engine::Ref<Button>>(buttons.begin(), buttons.end()));
    // A second loop is needed because the popup takes the buttons in its constructor, while the
    // handlers need the popup. `diff` is captured by value, so each button keeps its own level.
    for (int diff = 0; diff < levels; ++diff)
        Frame::Wire(*buttons[static_cast<std::size_t>(diff)], popup,
                    [diff](AISelectionPopup& p) { p.OnDifficultyClick(diff); });
    Frame::Wire(close, popup, [](AISelectionPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

namespace {

constexpr float NAME_HEIGHT = 110, NAME_PIN = 76;

// A name's caption (when its side moves), and its field with the side's disc at the right end.
HumanSelectionPopup::NameRow NameRow(GameObject& card, const std::string& name, const std::string& caption,
                                     float top) {
    // Both rows start with the same phrase; its component is returned with the row, so that the
    // popup can reach it.
    GameObject& label =
        Frame::PhraseText(card, caption, "moves_first", {PAD, top}, {WIDTH - 2 * PAD, 60}, Frame::BODY_SIZE,
                          Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    GameObject& object = Kit::Place(card, name, {PAD, top + 70}, {WIDTH - 2 * PAD, NAME_HEIGHT});
    Kit::Dress(object, Engine::Art::PanelStyle::SecondaryButton);
    auto& field = object.AddComponent<Engine::InputField>();
    GameObject& pin = Kit::PlaceCentred(object, "Pin", {WIDTH - 2 * PAD - 20 - NAME_PIN / 2, NAME_HEIGHT / 2},
                                        {NAME_PIN, NAME_PIN});
    auto& pinImage = pin.AddComponent<Engine::Image>();
    // The disc is only a picture and must not catch presses meant for the field under it.
    pinImage.raycastTarget = false;
    GameObject& text = Kit::Fill(object, "Text");
    // Stretch comes first, as it sets all four margins; the two lines after it replace the left
    // and right ones. The right margin of 40 + 76 = 116 ends the text 20 before the disc.
    text.transform().Stretch(12);
    text.transform().offsetMin.x = 30;
    text.transform().offsetMax.x = -(40 + NAME_PIN);
    Engine::Text& shown = Kit::AddText(text, "", 48, Engine::FontFace::Bold);
    shown.horizontalAlign = Engine::HorizontalAlign::Left;
    // The name stays on one line; a long one shrinks from size 48 down to 24 at the least.
    shown.wrap = false;
    shown.bestFit = true;
    shown.bestFitMaxSize = 48;
    shown.bestFitMinSize = 24;
    field.textComponent = &shown;
    field.characterLimit = HumanSelectionPopup::NAME_LIMIT;
    return {&field, &pinImage, Frame::PhraseOf(label)};
}

}  // namespace

GameObject& HumanSelectionPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    GameObject& card = Frame::Card(root, {WIDTH, 780});
    Frame::Title(card, "player_names");
    // A row takes 70 + 110 = 180 from its top, so the first ends at 350 and the second can start
    // at 380.
    const HumanSelectionPopup::NameRow firstRow = NameRow(card, "OnPl1NameEdit", "FirstPlayer", 170);
    const HumanSelectionPopup::NameRow secondRow = NameRow(card, "OnPl2NameEdit", "SecondPlayer", 380);
    Engine::InputField& first = *firstRow.field;
    Engine::InputField& second = *secondRow.field;
    Button& ok = Frame::PhraseButton(card, "OnOKButtonClick", {WIDTH / 2, 660},
                                     {WIDTH - 2 * PAD, Frame::BUTTON_HEIGHT}, ButtonStyle::Primary, "play");
    Button& close = Frame::CloseButton(card);
    // The names may stay as they are: the keyboard starts on the way on.
    Frame::Primary(root, {&ok});
    auto& popup = root.AddComponent<HumanSelectionPopup>(firstRow, secondRow);
    // Makes the listener for either field: `one` picks the player whose handler gets the text.
    // Edits that arrive after the popup is gone are ignored.
    auto edits = [window = Engine::Ref<HumanSelectionPopup>(&popup)](bool one) {
        return [window, one](const std::string& value) {
            if (HumanSelectionPopup* p = window.get())
                one ? p->OnPl1NameEdit(value) : p->OnPl2NameEdit(value);
        };
    };
    first.onValueChanged.AddListener(edits(true));
    second.onValueChanged.AddListener(edits(false));
    Frame::Wire(ok, popup, [](HumanSelectionPopup& p) { p.OnOKButtonClick(); });
    Frame::Wire(close, popup, [](HumanSelectionPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

namespace {

constexpr float ITEM = 200;

// One colour: the highlight ring as the object's own picture, the disc inside it.
GameObject& ColorItemTemplate(GameObject& parent) {
    GameObject& object = parent.world().CreateObject("ColorSelectionItem", &parent);
    object.transform().Place({0, 1}, {ITEM, ITEM});
    auto& ring = object.AddComponent<Engine::Image>();
    ring.sprite = PopupArt::SelectionRing(ITEM);
    // The disc is scaled by the same fraction as the ring's art, so it keeps fitting inside the
    // ring if ITEM changes.
    const float disc = ITEM * Engine::Art::kTurnRingDiscFraction;
    GameObject& pin = Kit::PlaceCentred(object, "Pin", {ITEM / 2, ITEM / 2}, {disc, disc});
    // The disc is what the pointer hits: the ring only shows on the chosen colour.
    pin.AddComponent<Engine::Image>();
    object.AddComponent<Engine::Button>();
    object.AddComponent<ColorSelectionItem>(&pin);
    return object;
}

}  // namespace

GameObject& ColorSelectionPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    constexpr int columns = 3;
    constexpr float spacing = 30, gridTop = 230;
    // Three columns take 3 * 200 + 2 * 30 = 660, so the centred grid starts at (900 - 660) / 2 =
    // 120.
    const float gridWidth = columns * ITEM + (columns - 1) * spacing;
    GameObject& card = Frame::Card(root, {WIDTH, gridTop + 3 * ITEM + 2 * spacing + 60});
    Frame::Title(card, "choose_color");
    GameObject& player =
        Frame::PhraseText(card, "Player", "first_player", {PAD, 145}, {WIDTH - 2 * PAD, 60}, Frame::BODY_SIZE,
                          Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    GameObject& grid = Kit::Place(card, "Grid", {(WIDTH - gridWidth) / 2, gridTop}, {gridWidth, 3 * ITEM});
    auto& layout = grid.AddComponent<Engine::GridLayoutGroup>();
    layout.cellSize = {ITEM, ITEM};
    layout.spacing = {spacing, spacing};
    layout.columns = columns;
    Button& close = Frame::CloseButton(card);
    // The item template is passed uncalled and the grid is still empty: this builder creates no
    // colour items itself.
    auto& popup = root.AddComponent<ColorSelectionPopup>(ColorItemTemplate, &grid, &player);
    Frame::Wire(close, popup, [](ColorSelectionPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

}  // namespace DravikGame::UI
