#include "ui/windows/tabs/difficulty_tabs.h"

#include <array>
#include <string>

#include "engine/object/world.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI::DifficultyTabs {

namespace {

constexpr int LEVELS = 4;
constexpr float GAP = 10;
constexpr int CAPTION_SIZE = 40;

}  // namespace

Engine::GameObject& Build(Engine::GameObject& card, Engine::Vector2 topLeft, Engine::Vector2 size) {
    Engine::GameObject& row = Kit::Place(card, "Difficulty", topLeft, size);
    auto& group = row.AddComponent<Engine::ToggleGroup>();
    static const std::array<const char*, LEVELS> names = {"novice", "amateur", "experienced", "master"};
    const float width = (size.x - (LEVELS - 1) * GAP) / LEVELS;
    for (int level = 0; level < LEVELS; ++level) {
        const float centreX = static_cast<float>(level) * (width + GAP) + width / 2;
        Engine::Toggle& tab = PopupFrame::FaceToggle(
            row, "OnDifficultyToggleClick(" + std::to_string(level) + ")", {centreX, size.y / 2},
            {width, size.y}, names[static_cast<std::size_t>(level)], &group, 12,
            static_cast<float>(CAPTION_SIZE));
        tab.gameObject().AddComponent<TabBarToggle>(TBTType::DIFFICULTY,
                                                    static_cast<DravikModel::DifficultyLevel>(level));
        if (level == 0) tab.SetIsOn(true, false);
    }
    return row;
}

void Attach(Engine::GameObject& row, PopupWithDifficultyToggles& popup) {
    if (popup.toggleGroup.empty())
        popup.toggleGroup.emplace_back(&row);
    else
        popup.toggleGroup[0] = &row;
    for (const auto& child : row.children())
        if (auto* tab = child->GetComponent<Engine::Toggle>())
            tab->onValueChanged.AddListener(
                [window = Engine::Ref<PopupWithDifficultyToggles>(&popup)](bool on) {
                    if (PopupWithDifficultyToggles* p = window.get()) p->OnDifficultyToggleClick(on);
                });
}

}  // namespace DravikGame::UI::DifficultyTabs
