#pragma once

#include "engine/object/game_object.h"
#include "engine/object/math.h"
#include "ui/windows/tabs/popup_with_difficulty_toggles.h"

// The row of difficulty tabs that the statistics and leaderboard templates share.
namespace DravikGame::UI::DifficultyTabs {

// Four tabs side by side in one toggle group, "OnDifficultyToggleClick(0)" … "(3)", in a row of
// `size` whose top-left corner is `topLeft` on the card. The first tab starts on. Returns the row.
Engine::GameObject& Build(Engine::GameObject& card, Engine::Vector2 topLeft, Engine::Vector2 size);

// Makes the row the window's difficulty row (toggleGroup[0]) and reports each tab's changes to
// the window's OnDifficultyToggleClick, for as long as the window lives.
void Attach(Engine::GameObject& row, PopupWithDifficultyToggles& popup);

}  // namespace DravikGame::UI::DifficultyTabs
