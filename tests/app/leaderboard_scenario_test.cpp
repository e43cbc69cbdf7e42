// The leaderboard button in each variant: hidden where there is no leaderboard, and a window whose
// loading always ends in the board, a message with "Try again", or a word for an empty board.
#include <gtest/gtest.h>

#include <string>

#include "app/game_scenario.h"
#include "engine/toolkit/widgets/text.h"

using namespace DravikGame;

namespace {

struct LeaderboardOnAPhone : DravikTest::GameScenario {};

struct LeaderboardInASocialNetwork : DravikTest::GameScenario {
    LeaderboardInASocialNetwork() : DravikTest::GameScenario(Variant::VK) {}

    Engine::GameObject* CoverPart(const std::string& name) {
        Engine::GameObject* cover = app->world().FindObject("LoadingDataForeground");
        if (!cover || !cover->activeInHierarchy()) return nullptr;
        Engine::GameObject* part = cover->FindInChildren(name);
        return part && part->activeInHierarchy() ? part : nullptr;
    }
    std::string CoverText() {
        Engine::GameObject* text = CoverPart("Text");
        return text ? text->GetComponent<Engine::Text>()->GetText() : "<no cover>";
    }
};

}  // namespace

TEST_F(LeaderboardOnAPhone, ThereIsNoLeaderboardButton) {
    ASSERT_TRUE(ready);
    Load();
    const Engine::GameObject* button = Game().Screen().leaderboardsBtn.get();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeInHierarchy());
}

TEST_F(LeaderboardInASocialNetwork, AnUnreachableServerEndsInAMessageWithTryAgain) {
    ASSERT_TRUE(ready);
    // Without a host page no profile comes: the data wait runs out and a fresh player goes on.
    Run("wait 33");
    Windows().HideWindow(WindowType::TUTORIAL);
    Run("press INFO/OnCloseButtonClick");
    ASSERT_TRUE(Game().Screen().leaderboardsBtn->activeInHierarchy());
    Run("press OnLeaderboardsClick");
    ASSERT_EQ(TopWindow(), "LEADERBOARD");
    EXPECT_NE(CoverPart("Spinner"), nullptr) << "loading";
    EXPECT_EQ(CoverPart("OnRetryClick"), nullptr);
    for (int second = 0; second < 25 && !CoverPart("OnRetryClick"); ++second)
        Run("wait 1");
    ASSERT_NE(CoverPart("OnRetryClick"), nullptr) << "the load ends";
    EXPECT_EQ(CoverText(), "Could not load the leaders. Check your connection.");
    EXPECT_EQ(CoverPart("Spinner"), nullptr);

    Run("press LEADERBOARD/OnRetryClick");
    EXPECT_EQ(CoverPart("OnRetryClick"), nullptr);
    EXPECT_NE(CoverPart("Spinner"), nullptr) << "loading again";
    for (int second = 0; second < 25 && !CoverPart("OnRetryClick"); ++second)
        Run("wait 1");
    EXPECT_NE(CoverPart("OnRetryClick"), nullptr) << "and it ends again";
}
