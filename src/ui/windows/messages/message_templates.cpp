#include "ui/windows/messages/message_templates.h"

#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/messages/alert_popup.h"
#include "ui/windows/messages/info_popup.h"

namespace DravikGame::UI {

namespace Frame = PopupFrame;
using Engine::GameObject;
using Kit::ButtonStyle;

GameObject& AlertPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    GameObject& card = Frame::Card(root, {900, 600});
    GameObject& title = Frame::Title(card, "attention");
    GameObject& text = Frame::PhraseText(card, "Text", "game_will_be_lost", {60, 160}, {780, 240});
    Engine::Button& no = Frame::PhraseButton(card, "OnCloseButtonClick", {240, 500},
                                             {360, Frame::BUTTON_HEIGHT}, ButtonStyle::Secondary, "no");
    Engine::Button& yes = Frame::PhraseButton(card, "OnOKButtonClick", {660, 500},
                                              {360, Frame::BUTTON_HEIGHT}, ButtonStyle::Primary, "yes");
    auto& popup =
        root.AddComponent<AlertPopup>(AlertPopup::Parts{&title, &text, &yes.gameObject(), &no.gameObject()});
    Frame::Wire(yes, popup, [](AlertPopup& p) { p.OnOKButtonClick(); });
    Frame::Wire(no, popup, [](AlertPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

GameObject& InfoPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    GameObject& box = Frame::Card(root, {InfoPopup::NO_DATA_WIDTH, InfoPopup::NO_DATA_HEIGHT});
    // The message and the button follow the box, whatever size the caller gives it.
    GameObject& text = Frame::PhraseText(box, "Text", InfoPopup::DEFAULT_TEXT, {0, 0}, {0, 0});
    text.transform().Stretch();
    text.transform().offsetMin = {60, 180};
    text.transform().offsetMax = {-60, -50};
    Engine::Button& ok = Frame::PhraseButton(box, "OnCloseButtonClick", {0, 0}, {360, Frame::BUTTON_HEIGHT},
                                             ButtonStyle::Primary, "ok");
    ok.transform().Place({0.5f, 0.0f}, {360, Frame::BUTTON_HEIGHT}, {0, 40 + Frame::BUTTON_HEIGHT / 2});
    auto& popup = root.AddComponent<InfoPopup>(InfoPopup::Parts{&box, &text, &ok.gameObject()});
    Frame::Wire(ok, popup, [](InfoPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

}  // namespace DravikGame::UI
