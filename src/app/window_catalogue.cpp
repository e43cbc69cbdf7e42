#include "app/window_catalogue.h"

#include "ui/promo/other_game_promo_popup.h"

namespace DravikGame::App {

std::vector<UI::WindowDescription> WindowCatalogue() {
    std::vector<UI::WindowDescription> catalogue;
    for (int type = 0; type < static_cast<int>(UI::WindowType::NONE); ++type)
        catalogue.push_back({static_cast<UI::WindowType>(type), {}});
    catalogue[static_cast<std::size_t>(UI::WindowType::APP_PROMO)].windowTemplate =
        UI::OtherGamePromoPopupTemplate;
    return catalogue;
}

}  // namespace DravikGame::App
