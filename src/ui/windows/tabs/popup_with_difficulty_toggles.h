#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/toggle.h"
#include "records/enums.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// What a row of tabs switches between.
enum class TBTType : std::int32_t { DIFFICULTY = 0, GAME_TYPE = 1 };

// The tag on each tab: its row's kind and the level it stands for.
class TabBarToggle : public Engine::Component {
public:
    TabBarToggle(TBTType rowType, DravikModel::DifficultyLevel level) : type(rowType), toggleID(level) {}

    TBTType type;
    DravikModel::DifficultyLevel toggleID;
};

// The base of windows with rows of tabs (statistics, leaderboard). Each entry of toggleGroup is the
// object of one row, whose children are its tabs, each with a TabBarToggle; row 0 is the difficulty
// row.
class PopupWithDifficultyToggles : public SimplePopup {
public:
    std::vector<Engine::Ref<Engine::GameObject>> toggleGroup;

    // The tag of the first tab of the row that is on; null when none is, or the row is unknown.
    TabBarToggle* FindActiveToggle(int tGroupID) const;
    // The tab of the row whose level is `diff`; null without one.
    Engine::Toggle* FindToggleByDiff(DravikModel::DifficultyLevel diff, int tGroupID) const;

    // Every difficulty tab reports its changes here: false for the tab switched off, true for the
    // one switched on. The base has nothing to change.
    virtual void OnDifficultyToggleClick(bool /*on*/) {}

private:
    Engine::GameObject* Row(int tGroupID) const;
};

}  // namespace DravikGame::UI
