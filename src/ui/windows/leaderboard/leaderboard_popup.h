#pragma once

#include <functional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/rect_transform.h"
#include "engine/toolkit/widgets/scroll_rect.h"
#include "ui/windows/tabs/popup_with_difficulty_toggles.h"

namespace DravikGame::UI {

// The leaderboard window (LEADERBOARD) of the web variants: the difficulty tabs and a scroll list
// for the rows of the best players, covered by the loading foreground until the rows are there.
// The window itself only holds its parts and the cover's states; the leaderboard's rows are made by
// whoever loads them.
class LeaderboardPopup : public PopupWithDifficultyToggles {
public:
    // The cover: turning while the board loads; with a message (and a "Try again" button that runs
    // onRetry when the load failed) when there is nothing to list.
    void ShowLoading();
    void ShowMessage(const std::string& phrase, bool withRetry);
    void HideCover();
    void OnRetryClick();
    std::function<void()> onRetry;
    Engine::Ref<Engine::GameObject> retryButton;

    // The list's content, which the rows are made under (it grows with them).
    Engine::Ref<Engine::GameObject> scrollListContent;
    // The visible part of the list.
    Engine::RectTransform* scrollListTransform = nullptr;
    Engine::Ref<Engine::ScrollRect> leaderboardScrollRect;
    // Covers the list while the leaderboard loads.
    Engine::Ref<Engine::GameObject> loadingDataForeground;
    // The template of one row; empty until the leaderboard's rows have one.
    Engine::Template itemTemplate;
};

}  // namespace DravikGame::UI
