/*
 * Checks that a window's config takes its type from the data struct it is built from, hands that
 * struct back on request and can list its fields and callbacks as text. A config can also be made
 * from a type alone, and then holds the defaults of that type's struct.
 */
#include "game/windows/window_config.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace DravikGame::UI;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(WindowConfigTest, TheDataDecidesTheTypeAndAWindowReadsItsOwnStruct) {
    int watched = 0;
    LoseData lose{.figures = {.time = "01:24", .moves = 21, .rating = 1415, .points = -8},
                  .difficulty = "master",
                  .watchedCb = [&watched] { ++watched; }};
    const WindowConfig cfg = lose;
    EXPECT_EQ(cfg.wType, WindowType::RES_LOSE_VS_AI);
    // The config was built from a copy of `lose`, but the copied callback still refers to the same
    // `watched`.
    cfg.Get<LoseData>().watchedCb();
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(cfg.Get<WinData>().difficulty, "") << "another window's struct reads as its defaults";
    // `lose` sets no closeCb, so the callback that comes back is empty and tests as false.
    EXPECT_FALSE(cfg.CloseCallback());
    EXPECT_EQ(WindowConfig().wType, WindowType::NONE);
}

TEST(WindowConfigTest, TheStateLineShowsEveryFieldAndTheCallbacksThatAreSet) {
    const WindowConfig lose =
        LoseData{.figures = {.time = "01:24", .moves = 21, .rating = 1415, .points = -8},
                 .difficulty = "master",
                 .withSecondAttempt = false,
                 .closeCb = [] {}};
    const WindowFields fields = lose.Fields();
    EXPECT_EQ(fields.data, (Fields{{"time", "01:24"},
                                   {"moves", "21"},
                                   {"rating", "1415"},
                                   {"points", "-8"},
                                   {"difficulty", "master"},
                                   {"withSecondAttempt", "False"}}));
    // watchedCb was left unset and so is not listed.
    EXPECT_EQ(fields.callbacks, std::vector<std::string>{"closeCb"});

    // A draw outside the statistics has no rating line; a level is written as its number.
    EXPECT_EQ(WindowConfig(DrawData{.figures = {.time = "00:10", .moves = 42}}).Fields().data,
              (Fields{{"time", "00:10"}, {"moves", "42"}, {"withStatsBtn", "True"}}));
    // The fields are a temporary, which lives until the comparison is done, so taking a reference
    // to its first pair is fine here.
    EXPECT_EQ(WindowConfig(StatsData{.diff = DravikModel::DifficultyLevel::HARD}).Fields().data.front(),
              (std::pair<std::string, std::string>{"diff", "2"}));
    EXPECT_TRUE(WindowConfig().Fields().data.empty());
}

TEST(WindowConfigTest, EveryTypeOpensWithTheDefaultsOfItsOwnData) {
    // Relies on the types being numbered from 0 without gaps and on NONE coming after them; a type
    // placed behind NONE would not be covered.
    for (int index = 0; index < static_cast<int>(WindowType::NONE); ++index) {
        const auto type = static_cast<WindowType>(index);
        EXPECT_EQ(WindowConfig::OfType(type).wType, type) << WindowTypeName(type);
    }
    EXPECT_EQ(WindowConfig::OfType(WindowType::NONE).wType, WindowType::NONE);
    EXPECT_EQ(WindowConfig::OfType(WindowType::INFO).Get<InfoData>().text, "ads_blocked");
}
