#include "app/window_catalogue.h"

namespace DravikGame::App {

std::vector<UI::WindowDescription> WindowCatalogue() {
    std::vector<UI::WindowDescription> catalogue;
    for (int type = 0; type < static_cast<int>(UI::WindowType::NONE); ++type)
        catalogue.push_back({static_cast<UI::WindowType>(type), {}});
    return catalogue;
}

}  // namespace DravikGame::App
