#pragma once

#include "engine/object/game_object.h"
#include "engine/object/math.h"
#include "ui/windows/tabs/popup_with_difficulty_toggles.h"

// The difficulty tabs that the statistics and leaderboard templates share.
namespace DravikGame::UI::DifficultyTabs {

// The height of the tabs: two rows, so that every level's name stays readable in every language.
inline constexpr float HEIGHT = 2 * 90 + 10;

// One tab a level in one toggle group, "OnDifficultyToggleClick(0)" … "(4)", in two rows (the
// lower levels above) `width` wide and HEIGHT high whose top-left corner is `topLeft` on the card.
// The first tab starts on. Returns the group's object.
Engine::GameObject& Build(Engine::GameObject& card, Engine::Vector2 topLeft, float width);

// Makes the row the window's difficulty row (toggleGroup[0]) and reports each tab's changes to
// the window's OnDifficultyToggleClick, for as long as the window lives.
void Attach(Engine::GameObject& row, PopupWithDifficultyToggles& popup);

}  // namespace DravikGame::UI::DifficultyTabs
