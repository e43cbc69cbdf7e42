#include "app/window_catalogue.h"

#include <map>

#include "ui/windows/messages/message_templates.h"

namespace DravikGame::App {

std::vector<UI::WindowDescription> WindowCatalogue() {
    using UI::WindowType;
    const std::map<WindowType, Engine::Template> templates = {
        {WindowType::ALERT, UI::AlertPopupTemplate},
        {WindowType::INFO, UI::InfoPopupTemplate},
    };
    std::vector<UI::WindowDescription> catalogue;
    for (int index = 0; index < static_cast<int>(WindowType::NONE); ++index) {
        const auto type = static_cast<WindowType>(index);
        const auto found = templates.find(type);
        catalogue.push_back({type, found == templates.end() ? Engine::Template{} : found->second});
    }
    return catalogue;
}

}  // namespace DravikGame::App
