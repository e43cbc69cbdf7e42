/*
 * Builds the row object that holds one toggle per difficulty level and connects it to a window.
 * Build lays the tabs out in two lines, tags each with its level and puts them in one group.
 * Attach comes afterwards, because it finds the tabs by walking the row's children.
 */
#include "ui/windows/tabs/difficulty_tabs.h"

#include <string>

#include "engine/object/world.h"
#include "model/utils/text_format.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI::DifficultyTabs {

namespace {

constexpr int LEVELS = DravikModel::DIFFICULTY_LEVEL_COUNT;
constexpr float GAP = 10;
constexpr float ROW_HEIGHT = (HEIGHT - GAP) / 2;
// Rounds up, so an odd count puts the extra tab above: five levels give three and two.
constexpr int UPPER_ROW = (LEVELS + 1) / 2;
constexpr int CAPTION_SIZE = 40;

}  // namespace

Engine::GameObject& Build(Engine::GameObject& card, Engine::Vector2 topLeft, float width) {
    Engine::GameObject& row = Kit::Place(card, "Difficulty", topLeft, {width, HEIGHT});
    auto& group = row.AddComponent<Engine::ToggleGroup>();
    for (int level = 0; level < LEVELS; ++level) {
        const bool upper = level < UPPER_ROW;
        const int inRow = upper ? UPPER_ROW : LEVELS - UPPER_ROW;
        const int place = upper ? level : level - UPPER_ROW;
        // Each line fills the whole width by itself, so tabs in the shorter line are wider: at
        // width 840, three tabs are about 273 each and two are 415.
        const float tabWidth = (width - static_cast<float>(inRow - 1) * GAP) / static_cast<float>(inRow);
        const Engine::Vector2 centre{static_cast<float>(place) * (tabWidth + GAP) + tabWidth / 2,
                                     upper ? ROW_HEIGHT / 2 : HEIGHT - ROW_HEIGHT / 2};
        Engine::Toggle& tab = PopupFrame::FaceToggle(
            row, "OnDifficultyToggleClick(" + std::to_string(level) + ")", centre, {tabWidth, ROW_HEIGHT},
            Utils::GetAiNameByDiff(level), &group, 12, static_cast<float>(CAPTION_SIZE));
        tab.gameObject().AddComponent<TabBarToggle>(TBTType::DIFFICULTY,
                                                    static_cast<DravikModel::DifficultyLevel>(level));
        if (level == 0) tab.SetIsOn(true, false);
    }
    return row;
}

void Attach(Engine::GameObject& row, PopupWithDifficultyToggles& popup) {
    // Only entry 0 is replaced; rows a window added after it stay. Call this once per row, since
    // each call adds another listener to every tab.
    if (popup.toggleGroup.empty())
        popup.toggleGroup.emplace_back(&row);
    else
        popup.toggleGroup[0] = &row;
    for (const auto& child : row.children())
        if (auto* tab = child->GetComponent<Engine::Toggle>())
            tab->onValueChanged.AddListener(
                [window = Engine::Ref<PopupWithDifficultyToggles>(&popup)](bool on) {
                    // The window is looked up again at each change, so a tab that outlives it
                    // reports to nobody.
                    if (PopupWithDifficultyToggles* p = window.get()) p->OnDifficultyToggleClick(on);
                });
}

}  // namespace DravikGame::UI::DifficultyTabs
