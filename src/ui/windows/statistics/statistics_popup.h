#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/task.h"
#include "game/view_helpers.h"
#include "records/game_stats.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/tabs/popup_with_difficulty_toggles.h"

namespace DravikGame::UI {

// The statistics window (STATS): one level's panel at a time under the difficulty tabs, the rating
// line with its explanation, and on phones the reset with a confirmation. It shows the player's own
// statistics, or another player's fetched from the game server when a leaderboard row opened it.
class StatisticsPopup : public PopupWithDifficultyToggles {
public:
    // Fetches another player's statistics; `onError` runs when the request fails, and the task then
    // yields none. The web variants' social bridge provides it; without one nothing can be fetched.
    using UserStatsRequest = std::function<Engine::Task<std::shared_ptr<DravikModel::StatsContainer>>(
        std::string userID, std::function<void(const std::string&)> onError)>;
    static inline UserStatsRequest GetUserStats;

    struct Parts {
        Engine::Template statisticsTabItem;
        Engine::Ref<Engine::GameObject> scrollViewRoot;
        Engine::Ref<Engine::GameObject> loadingOverlay;
        // The reset button; the card closes up when it is hidden.
        PopupFrame::OptionalRow resetStatsButton;
        Engine::Ref<Rotator> loadAnimation;
        // A phrase with {0} for the rating.
        Engine::Ref<Engine::GameObject> ratingText;
    };
    explicit StatisticsPopup(Parts parts) : parts_(std::move(parts)) {}

    void Init(const WindowConfig& cfg) override;
    void FillUI(const std::vector<DravikModel::GameStats>& stats, DravikModel::DifficultyLevel diff);
    void OnDifficultyToggleClick(bool on) override;
    void OnResetStatsClick();
    void OnRatingInfoClick();
    void LoadingStatsErrorHandler(const std::string& error);

    DravikModel::DifficultyLevel ToggleID() const { return toggleID; }
    const std::vector<Engine::Ref<Engine::GameObject>>& TabItems() const { return tabItems; }

private:
    Engine::Routine GetStats(std::string uid);
    void SetRating(int rating);
    void SwitchOnTab();
    void ShowOwnStatistics();

    Parts parts_;
    std::vector<DravikModel::GameStats> allStats;
    std::vector<Engine::Ref<Engine::GameObject>> tabItems;
    DravikModel::DifficultyLevel toggleID = DravikModel::DifficultyLevel::EASY;
};

}  // namespace DravikGame::UI
