#pragma once

#include <string>

#include "engine/object/game_object.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The about window (ABOUT_US): the game's name, a line about it and the maker's web site, which its
// button opens: in the system browser on a phone, in a new tab of the browser elsewhere.
class AboutUsPopup : public SimplePopup {
public:
    // The site when the build's "siteUrl" setting names none.
    static constexpr const char* DEFAULT_SITE_URL = "https://morvanta.com";

    // The address of the maker's web site.
    std::string siteUrl = DEFAULT_SITE_URL;

    void OnToSiteClick();
    void OnToSiteNewTabClick();
};

// The window's template; the site's address comes from the build's settings.
Engine::GameObject& AboutUsPopupTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
