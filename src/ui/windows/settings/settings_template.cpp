/*
 * Builds the settings window as a tree of objects and connects it to a SettingsPopup. The
 * constants fix a two-column card from top to bottom, the helpers make the recurring kinds of
 * button, and SettingsPopupTemplate places the controls, collects those the popup must update in
 * Parts, adds the popup and then wires the presses to its methods. That order matters: the popup
 * takes its parts at construction, and the wiring needs the popup. No stored setting is read here,
 * so the switches and discs get their real state later, in SettingsPopup::Init.
 */
#include "ui/windows/settings/settings_template.h"

#include <array>
#include <string>

#include "engine/object/world.h"
#include "model/utils/platform.h"
#include "ui/kit/palette.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/settings/settings_popup.h"

namespace DravikGame::UI {

namespace Frame = PopupFrame;
using Engine::Button;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Art::Icon;

namespace {

constexpr float WIDTH = 900, PAD = 60, GAP = 24;
// Two columns share what the side padding and the middle gap leave: (900 - 120 - 24) / 2 = 378.
// The centres are then 249 and 651, so the columns span 60 to 438 and 462 to 840.
constexpr float HALF = (WIDTH - 2 * PAD - GAP) / 2;
constexpr float LEFT_X = PAD + HALF / 2, RIGHT_X = WIDTH - PAD - HALF / 2;
// The icon is centred at 62 and covers 30 to 94; the caption starts at 110, 16 clear of it.
constexpr float ICON = 64, ICON_LEFT = 30 + ICON / 2, CAPTION_LEFT = 30 + ICON + 16;
constexpr float SWITCH_TOP = 170, SWITCH_HEIGHT = 130;
// Each block starts 40 below the one before it, so changing one height moves everything
// underneath. Here that gives 170 + 130 + 40 = 340.
constexpr float LANGUAGE_TOP = SWITCH_TOP + SWITCH_HEIGHT + 40;
constexpr float COLOURS_TOP = LANGUAGE_TOP + Frame::BUTTON_HEIGHT + 40, COLOURS_HEIGHT = 150;
constexpr float DOORS_TOP = COLOURS_TOP + COLOURS_HEIGHT + 40;
// Must cover the rows filled by the door table in SettingsPopupTemplate: five doors, two to a row,
// need three. Nothing links the two, so a sixth door would still fit, but a seventh needs this
// raised or it would fall outside the card's height.
constexpr int DOOR_ROWS = 3;
// No gap follows the last row, hence the subtracted GAP; the final 60 is the bottom margin.
constexpr float HEIGHT = DOORS_TOP + DOOR_ROWS * (Frame::BUTTON_HEIGHT + GAP) - GAP + 60;

// A switch with an icon on each face: `onIcon` while on, `offIcon` while off.
Engine::Toggle& IconSwitch(GameObject& card, const std::string& name, float centreX, float width,
                           const std::string& phrase, Icon onIcon, Icon offIcon) {
    Engine::Toggle& toggle = Frame::FaceToggle(card, name, {centreX, SWITCH_TOP + SWITCH_HEIGHT / 2},
                                               {width, SWITCH_HEIGHT}, phrase, nullptr, CAPTION_LEFT, 44);
    // The toggle must already have children named "On" and "Off", because the result of FindChild
    // is used without a test.
    for (auto [face, icon, tint] :
         {std::tuple{"On", onIcon, Palette::PRIMARY_TEXT}, {"Off", offIcon, Palette::TEXT}})
        Frame::Glyph(*toggle.gameObject().FindChild(face), "Icon", icon, {ICON_LEFT, SWITCH_HEIGHT / 2}, ICON,
                     tint);
    return toggle;
}

// A secondary button with an icon at its left and a phrase beside it.
Button& IconButton(GameObject& card, const std::string& name, Vector2 centre, Vector2 size, Icon icon,
                   const std::string& phrase) {
    Button& button = Frame::PhraseButton(card, name, centre, size, Kit::ButtonStyle::Secondary, phrase);
    Frame::Glyph(button.gameObject(), "Icon", icon, {ICON_LEFT, size.y / 2}, ICON, Palette::TEXT);
    // The caption is moved right so that its text does not run under the icon; the child must
    // exist under this name.
    GameObject& caption = *button.gameObject().FindChild("Caption");
    caption.transform().offsetMin.x = CAPTION_LEFT;
    caption.transform().offsetMax.x = -20;
    return button;
}

// One player's colour: the disc and whose it is; a press opens the colour window.
Button& ColourButton(GameObject& card, const std::string& name, float centreX, const std::string& phrase,
                     Engine::Image*& pin) {
    Button& button = Frame::PhraseButton(card, name, {centreX, COLOURS_TOP + COLOURS_HEIGHT / 2},
                                         {HALF, COLOURS_HEIGHT}, Kit::ButtonStyle::Secondary, phrase);
    constexpr float disc = 100;
    // The picture starts without a sprite; UpdateColorSelSprites fills it through the pointer
    // handed back in `pin`. The disc covers 24 to 124 from the left, and the caption below starts
    // at 140.
    pin = &Frame::Picture(
        Kit::PlaceCentred(button.gameObject(), "Pin", {24 + disc / 2, COLOURS_HEIGHT / 2}, {disc, disc}),
        nullptr);
    GameObject& caption = *button.gameObject().FindChild("Caption");
    caption.transform().offsetMin.x = 24 + disc + 16;
    return button;
}

}  // namespace

GameObject& SettingsPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    GameObject& card = Frame::Card(root, {WIDTH, HEIGHT});
    Frame::Title(card, "settings");

    SettingsPopup::Parts parts;
    // Only the phone app can hold the screen on; the browser leaves it to the system, and the
    // sound switch takes the whole row.
    const bool phone = Utils::IsMobile();
    // On the phone the switch is 378 wide at 249; otherwise it is 780 wide, centred at 450.
    Engine::Toggle& sound =
        IconSwitch(card, "OnSettingsButtonClick(sounds)", phone ? LEFT_X : WIDTH / 2,
                   phone ? HALF : WIDTH - 2 * PAD, "sound", Icon::SoundOn, Icon::SoundOff);
    parts.soundsButton = &sound;
    Engine::Toggle& neverSleep = IconSwitch(card, "OnSettingsButtonClick(neverSleep)", RIGHT_X, HALF,
                                            "never_sleep", Icon::NeverSleep, Icon::NeverSleep);
    parts.neverSleepButton = &neverSleep;
    // The switch is built in both cases and only deactivated here, so the parts and the listener
    // loop below can refer to it without a special case.
    if (!phone) neverSleep.gameObject().SetActive(false);

    Frame::TextOf(Frame::PhraseText(card, "LanguageCaption", "language", {PAD + 10, LANGUAGE_TOP},
                                    {HALF - 10, Frame::BUTTON_HEIGHT}, Frame::BODY_SIZE,
                                    Engine::FontFace::Regular, Palette::TEXT_SECONDARY))
        ->horizontalAlign = Engine::HorizontalAlign::Left;
    Button& language =
        IconButton(card, "OnLanguageButtonClick", {RIGHT_X, LANGUAGE_TOP + Frame::BUTTON_HEIGHT / 2},
                   {HALF, Frame::BUTTON_HEIGHT}, Icon::Language, "language_name");

    Engine::Image* pinFirst = nullptr;
    Engine::Image* pinSecond = nullptr;
    Button& first = ColourButton(card, "PlayerColorSelClick(true)", LEFT_X, "first_player", pinFirst);
    Button& second = ColourButton(card, "PlayerColorSelClick(false)", RIGHT_X, "second_player", pinSecond);
    parts.pinFirst = pinFirst;
    parts.pinSecond = pinSecond;

    // Joins a button's look to the method it calls, so the layout loop and the wiring loop share
    // one table. A method listed here must take no arguments and return nothing; one that needs an
    // argument, like PlayerColorSelClick, is wired by hand.
    struct Door {
        const char* name;
        Icon icon;
        const char* phrase;
        void (SettingsPopup::*open)();
    };
    static constexpr std::array<Door, 5> doors = {{
        {"OnShowHistoryClick", Icon::History, "history", &SettingsPopup::OnShowHistoryClick},
        {"OnStatisticsButtonClick", Icon::Statistics, "statistics", &SettingsPopup::OnStatisticsButtonClick},
        {"OnHowToPlayButtonClick", Icon::Help, "how_to_play", &SettingsPopup::OnHowToPlayButtonClick},
        {"OnRateUsButtonClick", Icon::Star, "rate_us", &SettingsPopup::OnRateUsButtonClick},
        {"OnAboutUsButtonClick", Icon::Info, "about_us", &SettingsPopup::OnAboutUsButtonClick},
    }};
    // Keeps the buttons in table order until the popup exists, so that index i means the same door
    // in both loops.
    std::array<Button*, doors.size()> doorButtons{};
    for (std::size_t i = 0; i < doors.size(); ++i) {
        // The integer division i / 2 is the row: doors 0 and 1 share row 0, doors 2 and 3 row 1,
        // and door 4 stands in row 2.
        const float y =
            DOORS_TOP + static_cast<float>(i / 2) * (Frame::BUTTON_HEIGHT + GAP) + Frame::BUTTON_HEIGHT / 2;
        // The last door of an odd count takes the whole row.
        const bool alone = i + 1 == doors.size() && doors.size() % 2 == 1;
        // With five doors, i = 4 is alone, centred at 450 and 780 wide. Otherwise even indexes go
        // left and odd ones right.
        const Vector2 centre{alone ? WIDTH / 2 : (i % 2 == 0 ? LEFT_X : RIGHT_X), y};
        const Vector2 size{alone ? WIDTH - 2 * PAD : HALF, Frame::BUTTON_HEIGHT};
        doorButtons[i] = &IconButton(card, doors[i].name, centre, size, doors[i].icon, doors[i].phrase);
    }
    Button& close = Frame::CloseButton(card);
    Frame::Primary(root, {&sound});

    auto& popup = root.AddComponent<SettingsPopup>(parts);
    // These strings must match the ones OnSettingsButtonClick compares; an unknown one would just
    // play the click. The new value passed by the toggle is ignored, as the popup finds the state
    // itself.
    for (auto [toggle, button] : {std::pair{&sound, "sounds"}, {&neverSleep, "neverSleep"}})
        toggle->onValueChanged.AddListener(
            [window = Engine::Ref<SettingsPopup>(&popup), button = std::string(button)](bool) {
                if (SettingsPopup* p = window.get()) p->OnSettingsButtonClick(button);
            });
    Frame::Wire(language, popup, [](SettingsPopup& p) { p.OnLanguageButtonClick(); });
    Frame::Wire(first, popup, [](SettingsPopup& p) { p.PlayerColorSelClick(true); });
    Frame::Wire(second, popup, [](SettingsPopup& p) { p.PlayerColorSelClick(false); });
    for (std::size_t i = 0; i < doors.size(); ++i)
        Frame::Wire(*doorButtons[i], popup, [open = doors[i].open](SettingsPopup& p) { (p.*open)(); });
    Frame::Wire(close, popup, [](SettingsPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

}  // namespace DravikGame::UI
