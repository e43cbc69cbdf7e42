#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "ui/windows/leaderboard/leaderboard_list_item.h"

namespace DravikGame {

// Fills the leaderboard window: asks the manager for a fresh board when the window opens, keeps
// the loading cover until everything is loaded (an error with "Try again" when the board fails, a
// word of its own when the board is empty), then makes one row per player from the window's row template and
// tells each row when it comes into the list's view and when it leaves it.
class LeaderboardListFiller : public Engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAllLoaded(bool loaded);

    std::vector<Engine::Ref<LeaderboardListItem>> rows;
};

// One row of the list: place, photo (a button that opens the player's page), name and rating; the
// whole row is a button that opens the player's statistics.
Engine::GameObject& LeaderboardRowTemplate(Engine::GameObject& parent);

// The leaderboard window with its row template and its filler, for the window catalogue.
Engine::GameObject& LeaderboardWindowTemplate(Engine::GameObject& parent);

}  // namespace DravikGame
