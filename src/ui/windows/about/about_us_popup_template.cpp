/*
 * Builds the about window from the shared popup frame: title, game mark, name, text, site address
 * and two buttons. The platform decides once which handler the site button gets. The popup
 * component is added after the buttons, and they are wired last because wiring needs it.
 */
#include "engine/platform/settings/settings.h"
#include "model/utils/platform.h"
#include "ui/kit/palette.h"
#include "ui/windows/about/about_us_popup.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI {

namespace Frame = PopupFrame;

Engine::GameObject& AboutUsPopupTemplate(Engine::GameObject& parent) {
    constexpr float WIDTH = 900, PAD = 60, DISC = 110;
    Engine::GameObject& root = Frame::Root(parent);
    Engine::GameObject& card = Frame::Card(root, {WIDTH, 800});
    Frame::Title(card, "about_us");
    Frame::GameMark(card, {WIDTH / 2, 215}, DISC);
    Frame::PhraseText(card, "Name", "dravik", {PAD, 280}, {WIDTH - 2 * PAD, 90}, 64, Engine::FontFace::Bold);
    Frame::PhraseText(card, "Text", "about_text", {PAD, 380}, {WIDTH - 2 * PAD, 150});
    Engine::GameObject& site = Frame::PlainText(card, "SiteUrl", {PAD, 540}, {WIDTH - 2 * PAD, 60},
                                                Frame::CAPTION_SIZE, Palette::TEXT_SECONDARY);
    // A phone opens the site in its browser; the browser build in a tab beside the game.
    const bool phone = Utils::IsMobile();
    // The button is named after the handler it gets below, so the name and the wiring must change
    // together. It is 780 units wide, from x 60 to 840.
    Engine::Button& toSite =
        Frame::PhraseButton(card, phone ? "OnToSiteClick" : "OnToSiteNewTabClick", {WIDTH / 2, 690},
                            {WIDTH - 2 * PAD, Frame::BUTTON_HEIGHT}, Kit::ButtonStyle::Primary, "to_site");
    Engine::Button& close = Frame::CloseButton(card);
    auto& popup = root.AddComponent<AboutUsPopup>();
    // The setting wins over the default address. The line below shows this same string, so the
    // player reads the address that the button opens.
    popup.siteUrl =
        Engine::Settings::Current().GetString(Engine::SettingKeys::SiteUrl, AboutUsPopup::DEFAULT_SITE_URL);
    Frame::TextOf(site)->SetText(popup.siteUrl);
    if (phone)
        Frame::Wire(toSite, popup, [](AboutUsPopup& p) { p.OnToSiteClick(); });
    else
        Frame::Wire(toSite, popup, [](AboutUsPopup& p) { p.OnToSiteNewTabClick(); });
    Frame::Wire(close, popup, [](AboutUsPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

}  // namespace DravikGame::UI
