/*
 * Looks up tabs by walking the children of one row, either for the tab that is on or for the one
 * tagged with a level. Both searches go through Row, which turns an unknown index into null.
 */
#include "ui/windows/tabs/popup_with_difficulty_toggles.h"

namespace DravikGame::UI {

Engine::GameObject* PopupWithDifficultyToggles::Row(int tGroupID) const {
    // The negative check must come before the cast, which would turn -1 into a huge index.
    if (tGroupID < 0 || tGroupID >= static_cast<int>(toggleGroup.size())) return nullptr;
    return toggleGroup[static_cast<std::size_t>(tGroupID)].get();
}

TabBarToggle* PopupWithDifficultyToggles::FindActiveToggle(int tGroupID) const {
    Engine::GameObject* row = Row(tGroupID);
    if (!row) return nullptr;
    for (const auto& child : row->children()) {
        auto* toggle = child->GetComponent<Engine::Toggle>();
        if (toggle && toggle->isOn()) return child->GetComponent<TabBarToggle>();
    }
    return nullptr;
}

Engine::Toggle* PopupWithDifficultyToggles::FindToggleByDiff(DravikModel::DifficultyLevel diff,
                                                             int tGroupID) const {
    Engine::GameObject* row = Row(tGroupID);
    if (!row) return nullptr;
    for (const auto& child : row->children()) {
        const auto* tag = child->GetComponent<TabBarToggle>();
        // Only the level is compared, not the tag's row kind, so the caller must pick the right
        // row.
        if (tag && tag->toggleID == diff) return child->GetComponent<Engine::Toggle>();
    }
    return nullptr;
}

}  // namespace DravikGame::UI
