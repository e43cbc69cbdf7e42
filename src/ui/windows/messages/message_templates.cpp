/*
 * Builds the object trees of the message windows. Each template lays out a root, a card, its texts
 * and its buttons, then adds the popup component with references to the parts that the popup
 * changes later. The buttons are wired last, because their handlers act on that component. Buttons
 * are placed by their centres, texts by a corner and a size, and heights are summed from the top
 * of the card downwards.
 */
#include "ui/windows/messages/message_templates.h"

#include "ui/kit/palette.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/messages/alert_popup.h"
#include "ui/windows/messages/info_popup.h"
#include "ui/windows/messages/not_ended_game_found_popup.h"
#include "ui/windows/messages/pause_popup.h"
#include "ui/windows/messages/rate_game.h"

namespace DravikGame::UI {

namespace Frame = PopupFrame;
using Engine::Button;
using Engine::GameObject;
using Kit::ButtonStyle;

namespace {

constexpr float WIDE = 720;
// The space between stacked buttons. It is also part of an optional row's height, so a row is
// counted together with the gap above it.
constexpr float GAP = 24;

// Takes the button's upper edge, unlike PhraseButton, and adds half the height to get the centre.
// The card needs its final width by now, as the button is centred on it.
Button& TopButton(GameObject& card, const std::string& name, float top, ButtonStyle style,
                  const std::string& phrase) {
    const float width = card.transform().SizeDelta().x;
    return Frame::PhraseButton(card, name, {width / 2, top + Frame::BUTTON_HEIGHT / 2},
                               {WIDE, Frame::BUTTON_HEIGHT}, style, phrase);
}

// The optional last button of a card, at its bottom.
Frame::OptionalRow BottomRow(GameObject& card, Button& button) {
    // This replaces the place the button was made with. Its lower edge ends up 40 above the card's
    // bottom, whatever the card's height is.
    Frame::AnchorBottom(button.gameObject(), card.transform().SizeDelta().x / 2,
                        40 + Frame::BUTTON_HEIGHT / 2);
    return {&button.gameObject(), &card, Frame::BUTTON_HEIGHT + GAP};
}

}  // namespace

GameObject& AlertPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    GameObject& card = Frame::Card(root, {900, 600});
    Frame::Title(card, "attention");
    // This phrase stays when the caller's text is empty, as Init then leaves it alone.
    GameObject& text = Frame::PhraseText(card, "Text", "game_will_be_lost", {60, 160}, {780, 240});
    // The two buttons span 60 to 420 and 480 to 840, so they line up with the text's edges and
    // leave 60 between them.
    Engine::Button& no = Frame::PhraseButton(card, "OnCloseButtonClick", {240, 500},
                                             {360, Frame::BUTTON_HEIGHT}, ButtonStyle::Secondary, "no");
    Engine::Button& yes = Frame::PhraseButton(card, "OnOKButtonClick", {660, 500},
                                              {360, Frame::BUTTON_HEIGHT}, ButtonStyle::Primary, "yes");
    // The safe answer: every question asks before something is lost.
    Frame::Primary(root, {&no});
    auto& popup = root.AddComponent<AlertPopup>(&text);
    Frame::Wire(yes, popup, [](AlertPopup& p) { p.OnOKButtonClick(); });
    Frame::Wire(no, popup, [](AlertPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

GameObject& InfoPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    // The default data gives the card a size and a phrase to start with; Init sets both again from
    // the caller's data.
    const InfoData defaults;
    GameObject& box =
        Frame::Card(root, {static_cast<float>(defaults.width), static_cast<float>(defaults.height)});
    // The message and the button follow the box, whatever size the caller gives it.
    GameObject& text = Frame::PhraseText(box, "Text", defaults.text, {0, 0}, {0, 0});
    // The text is tied to all four edges: 60 in from the sides, 50 from the top and 180 from the
    // bottom, where the button needs its room. A box 700 wide leaves 580 for the message.
    text.transform().Stretch();
    text.transform().offsetMin = {60, 180};
    text.transform().offsetMax = {-60, -50};
    Engine::Button& ok = Frame::PhraseButton(box, "OnCloseButtonClick", {0, 0}, {360, Frame::BUTTON_HEIGHT},
                                             ButtonStyle::Primary, "ok");
    // Anchored to the middle of the bottom edge, so the zero position given above no longer
    // counts.
    ok.transform().Place({0.5f, 0.0f}, {360, Frame::BUTTON_HEIGHT}, {0, 40 + Frame::BUTTON_HEIGHT / 2});
    Frame::Primary(root, {&ok});
    auto& popup = root.AddComponent<InfoPopup>(InfoPopup::Parts{&box, &text});
    Frame::Wire(ok, popup, [](InfoPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

GameObject& PausePopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    const float top = 40 + 100 + Frame::CLOSE_ROOM;
    // The height holds three buttons, two gaps and a bottom margin of 40. That margin matches the
    // one in BottomRow, so the draw button lands exactly one gap below the second button.
    GameObject& card = Frame::Card(root, {800, top + 3 * Frame::BUTTON_HEIGHT + 2 * GAP + 40});
    Frame::Title(card, "pause");
    Button& resume = TopButton(card, "OnCloseButtonClick", top, ButtonStyle::Primary, "resume");
    Button& giveUp = TopButton(card, "OnOKButtonClick", top + Frame::BUTTON_HEIGHT + GAP,
                               ButtonStyle::Secondary, "give_up");
    // The top of 0 is only a placeholder: BottomRow moves the button when the popup is added.
    Button& draw = TopButton(card, "OnDrawButtonClick", 0, ButtonStyle::Secondary, "draw_btn");
    Frame::Primary(root, {&resume});
    auto& popup = root.AddComponent<PausePopup>(BottomRow(card, draw));
    Frame::Wire(resume, popup, [](PausePopup& p) { p.OnCloseButtonClick(); });
    Frame::Wire(giveUp, popup, [](PausePopup& p) { p.OnOKButtonClick(); });
    Frame::Wire(draw, popup, [](PausePopup& p) { p.OnDrawButtonClick(); });
    return root;
}

GameObject& NotEndedGameFoundPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    constexpr float width = 900, pad = 60, line = 56;
    GameObject& card = Frame::Card(root, {width, 720});
    NotEndedGameFoundPopup::Parts parts;
    parts.titleText = &Frame::Title(card, "not_ended");
    parts.infoText = &Frame::PhraseText(card, "Text", "continue_game", {pad, 160}, {width - 2 * pad, 130});
    float y = 310;
    // The lines start at 310, 366 and 422, which leaves y at 478 for the buttons below. They are
    // made empty, and the popup writes them from the saved game.
    for (auto* part : {&parts.matchInfo, &parts.timeStepsInfo, &parts.dateInfo}) {
        *part = &Frame::PlainText(card, "Info", {pad, y}, {width - 2 * pad, line}, Frame::CAPTION_SIZE,
                                  Palette::TEXT_SECONDARY);
        y += line;
    }
    // The loop gave all three lines the same name, so they get their own here.
    parts.matchInfo->SetName("MatchInfo");
    parts.timeStepsInfo->SetName("TimeStepsInfo");
    parts.dateInfo->SetName("DateInfo");
    const float buttonY = y + 40 + Frame::BUTTON_HEIGHT / 2;
    // Init replaces this caption with the draw or the give-up phrase, depending on the saved game.
    Button& end = Frame::PhraseButton(card, "OnCloseButtonClick", {240, buttonY}, {360, Frame::BUTTON_HEIGHT},
                                      ButtonStyle::Secondary, "menu");
    Button& resume = Frame::PhraseButton(card, "OnOKButtonClick", {width - 240, buttonY},
                                         {360, Frame::BUTTON_HEIGHT}, ButtonStyle::Primary, "continue");
    // The popup gets the whole button objects and reaches the captions through them.
    parts.okBtnText = &resume.gameObject();
    parts.cancelBtnText = &end.gameObject();
    Frame::Primary(root, {&resume});
    auto& popup = root.AddComponent<NotEndedGameFoundPopup>(parts);
    Frame::Wire(resume, popup, [](NotEndedGameFoundPopup& p) { p.OnOKButtonClick(); });
    Frame::Wire(end, popup, [](NotEndedGameFoundPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

GameObject& RateGameTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    constexpr float width = 900, star = 80;
    // The parts add up to 400: margin 40, star 80, space 10, title 100, text 140 and space 30. A
    // change to the star's size moves everything below it.
    const float top = 40 + star + 10 + 100 + 140 + 30;
    GameObject& card = Frame::Card(root, {width, top + 3 * Frame::BUTTON_HEIGHT + 2 * GAP + 40});
    // Counting from the middle star, the centres are 270, 360, 450, 540 and 630, so the row stays
    // centred on the card.
    for (int i = 0; i < 5; ++i)
        Frame::Glyph(card, "Star", Engine::Art::Icon::Star,
                     {width / 2 + (i - 2) * (star + 10), 40 + star / 2}, star, Frame::GOLD);
    Frame::Title(card, "rate_title", 40 + star + 10);
    Frame::PhraseText(card, "Text", "rate_text", {60, 40 + star + 10 + 100}, {width - 120, 140});
    Button& rate = TopButton(card, "RateMarket", top, ButtonStyle::Primary, "rate");
    Button& later =
        TopButton(card, "RateLater", top + Frame::BUTTON_HEIGHT + GAP, ButtonStyle::Secondary, "later");
    // Made at the top and moved to the bottom by BottomRow, like the draw button of the pause
    // window.
    Button& never = TopButton(card, "RateNever", 0, ButtonStyle::Secondary, "never");
    Frame::Primary(root, {&rate});
    auto& popup = root.AddComponent<RateGame>(BottomRow(card, never));
    Frame::Wire(rate, popup, [](RateGame& p) { p.RateMarket(); });
    Frame::Wire(later, popup, [](RateGame& p) { p.RateLater(); });
    Frame::Wire(never, popup, [](RateGame& p) { p.RateNever(); });
    return root;
}

}  // namespace DravikGame::UI
