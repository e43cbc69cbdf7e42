/*
 * Checks how GData keeps a player's game statistics and rating. The fixture builds a GData with
 * fresh statistics and picks a difficulty; a test then starts and ends games through
 * SetGameStarted and SetGameResults and reads back the level's entry, the rating and the last
 * points. The current level sits in CurrGameSettings and decides which entry a result goes to, so
 * Play has to come before the calls it is meant for. Later tests load saved text, whole or
 * damaged, and look at the entries filled in and at the captured log.
 */
#include <gtest/gtest.h>

#include "gdata_fixture.h"
#include "model/json/record_json.h"

using DravikGame::GData;
using namespace DravikModel;

namespace {

class Statistics : public DravikTest::GDataTest {
protected:
    // The entries have to exist before Stats is called, as Stats dereferences what the lookup
    // returns.
    Statistics() : data(NewData()) {
        data->InitStatistics();
        Play(DifficultyLevel::EASY);
    }
    void Play(DifficultyLevel level) { data->CurrGameSettings()->DiffLevel = level; }
    // Hands out the live entry, so results recorded later show through the reference; a test that
    // needs the earlier state has to copy it.
    GameStats& Stats(DifficultyLevel level) { return *data->GetCurrentGameStats(level); }

    std::unique_ptr<GData> data;
};

}  // namespace

TEST_F(Statistics, ResultsMoveTheRatingAndTellThePoints) {
    struct Case {
        DifficultyLevel level;
        GameResult result;
        int rating;
        int expected;
    };
    // At 1400 an EASY win gives 20 points and a loss takes 20. A draw with MASTER still earns 19
    // because the opponent is far stronger, while a win over MASTER at 2000 earns 5.
    const Case cases[] = {
        {DifficultyLevel::EASY, GameResult::WIN, 1400, 1420},
        {DifficultyLevel::EASY, GameResult::LOSE, 1400, 1380},
        {DifficultyLevel::MASTER, GameResult::DRAW, 1400, 1419},
        {DifficultyLevel::MASTER, GameResult::WIN, 2000, 2005},
        {DifficultyLevel::MEDIUM, GameResult::LOSE, 1700, 1681},
    };
    for (const auto& c : cases) {
        Play(c.level);
        // Set afresh for each row, so no row builds on the points of the one before.
        data->PlayerRating = c.rating;
        data->SetGameResults(10.0f, c.result);
        EXPECT_EQ(data->PlayerRating, c.expected);
        // LastPts carries its sign: 1380 - 1400 = -20 after the lost EASY game.
        EXPECT_EQ(data->LastPts, c.expected - c.rating);
    }
}

TEST_F(Statistics, BestAndAverageTimesCountOnlyWinsAndDraws) {
    Play(DifficultyLevel::HARD);
    data->SetGameResults(120.0f, GameResult::WIN);
    data->SetGameResults(95.5f, GameResult::WIN);
    // Shorter than both wins, so it would become the best time if losses counted. It goes into
    // AllTime alone: 120 + 95.5 + 30 = 245.5.
    data->SetGameResults(30.0f, GameResult::LOSE);
    auto& hard = Stats(DifficultyLevel::HARD);
    EXPECT_FLOAT_EQ(hard.BestTime, 95.5f);
    EXPECT_EQ(hard.GameWonCount, 2);
    EXPECT_EQ(hard.GameLoseCount, 1);
    EXPECT_FLOAT_EQ(hard.AllTime, 245.5f);

    Play(DifficultyLevel::MEDIUM);
    data->SetGameResults(60.0f, GameResult::WIN);
    data->SetGameResults(90.0f, GameResult::DRAW);
    auto& medium = Stats(DifficultyLevel::MEDIUM);
    EXPECT_FLOAT_EQ(medium.AvgTime, 75.0f);
    EXPECT_FLOAT_EQ(medium.BestTime, 60.0f);
    // The average stays (60 + 90) / 2 = 75, while AllTime grows to 60 + 90 + 500 = 650.
    data->SetGameResults(500.0f, GameResult::LOSE);
    EXPECT_FLOAT_EQ(medium.AvgTime, 75.0f);
    EXPECT_FLOAT_EQ(medium.AllTime, 650.0f);
    EXPECT_FLOAT_EQ(medium.AllWinTime, 60.0f);
    EXPECT_FLOAT_EQ(medium.AllDrawTime, 90.0f);
    EXPECT_EQ(Stats(DifficultyLevel::EASY).GameWonCount, 0) << "other levels are untouched";

    Play(DifficultyLevel::MASTER);
    // With no win or draw there is nothing to average, so the average is 0 and the best time keeps
    // its starting value, 2^31.
    data->SetGameResults(42.0f, GameResult::LOSE);
    EXPECT_FLOAT_EQ(Stats(DifficultyLevel::MASTER).AvgTime, 0.0f);
    EXPECT_FLOAT_EQ(Stats(DifficultyLevel::MASTER).BestTime, 2147483648.0f);
}

TEST_F(Statistics, ASecondAttemptTakesTheLossBackExactly) {
    Play(DifficultyLevel::MEDIUM);
    data->SetGameStarted();
    data->SetGameResults(12.25f, GameResult::WIN);
    data->SetGameStarted();
    // A copy, not a reference: the loss below changes the live entry. It is taken after the second
    // start, so the count of 2 is already in it.
    const GameStats before = Stats(DifficultyLevel::MEDIUM);
    const int ratingBefore = data->PlayerRating;
    data->SetGameResults(40.0f, GameResult::LOSE);
    data->PlayerRating -= data->LastPts;  // the caller restores the rating
    // Undoes the entry's loss and its 40 seconds, and puts the two scores into Players. The time
    // has to be the one given to SetGameResults, or AllTime would not return to 12.25.
    data->RemoveLastLose(40.0f, 2.0f, 1.5f);

    const GameStats& after = Stats(DifficultyLevel::MEDIUM);
    EXPECT_EQ(after.GameLoseCount, before.GameLoseCount);
    EXPECT_EQ(after.AllTime, before.AllTime);
    EXPECT_EQ(after.GameCount, 2) << "the game still counts as started";
    EXPECT_EQ(data->PlayerRating, ratingBefore);
    EXPECT_FLOAT_EQ(data->CurrGameSettings()->Players->PlayerOneScore, 2.0f);
    EXPECT_FLOAT_EQ(data->CurrGameSettings()->Players->PlayerTwoScore, 1.5f);
}

TEST_F(Statistics, ResetStartsEveryLevelAgainButKeepsTheRating) {
    data->SetGameStarted();
    data->SetGameResults(10.0f, GameResult::WIN);
    const int rating = data->PlayerRating;
    data->ResetGameStats();
    ASSERT_EQ(data->st->size(), 5u);
    EXPECT_EQ(Stats(DifficultyLevel::EASY).GameCount, 0);
    EXPECT_EQ(Stats(DifficultyLevel::EASY).GameWonCount, 0);
    EXPECT_EQ(data->PlayerRating, rating);

    const StatsContainer all = data->GetAllStatistics();
    EXPECT_EQ(all.Status, "ok");
    EXPECT_EQ(all.PlayerRating, rating);
    EXPECT_EQ(all.Statistics.size(), 5u);
}

TEST_F(Statistics, DifficultyTakesTheRemoteMultiplierOfItsLevel) {
    data->RemoteSettings()->HardRandValue = 0.9f;
    const std::pair<int, float> cases[] = {{0, 0.82f}, {1, 0.88f}, {2, 0.9f}, {3, 1.0f}, {4, 1.0f}, {9, 0.5f}};
    for (const auto& [level, multiplier] : cases) {
        // Starts from a value that no known level yields, so a multiplier left by the previous row
        // cannot pass. Level 9 is unknown and keeps this 0.5, and level 2 takes the remote 0.9.
        data->CurrGameSettings()->GoodStepMultiplier = 0.5f;
        Play(static_cast<DifficultyLevel>(level));
        data->UpdateDifficulty();
        EXPECT_FLOAT_EQ(data->CurrGameSettings()->GoodStepMultiplier, multiplier) << level;
    }
}

// The grandmaster came after the first four levels: their files load as ever and gain it, and the
// four entries are written as they were read.
TEST_F(Statistics, AFileOfTheFirstFourLevelsGainsTheFifthQuietly) {
    const std::string four =
        R"({"l":0,"c":5,"wc":3},{"l":1,"c":2,"lc":1},{"l":2,"c":1,"dc":1},{"l":3,"c":4,"wc":1,"lc":3})";
    const std::string text = R"({"status":"ok","st":[)" + four + R"(],"pr":1510})";
    ASSERT_TRUE(data->FillStatsFromSave(text));
    EXPECT_FALSE(log.Contains("lack the level"));
    ASSERT_EQ(data->st->size(), 5u);
    EXPECT_EQ(Stats(DifficultyLevel::MASTER).GameCount, 4);
    EXPECT_EQ(Stats(DifficultyLevel::GRANDMASTER).GameCount, 0);

    const std::string before = ToJson(*FromJson<StatsContainer>(text).value);
    const std::string after = ToJson(data->GetAllStatistics());
    // The first closing bracket ends the list of entries, as no entry holds an array. Up to it the
    // two texts must agree; from there the longer one goes on with a comma and level 4.
    const std::size_t end = before.find(']');
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(after.substr(0, end), before.substr(0, end)) << "the first four entries, key for key";
    EXPECT_EQ(after.substr(end, 8), R"(,{"l":4,)");

    Play(DifficultyLevel::GRANDMASTER);
    data->SetGameStarted();
    data->SetGameResults(30.0f, GameResult::WIN);
    EXPECT_EQ(Stats(DifficultyLevel::GRANDMASTER).GameWonCount, 1);
    EXPECT_EQ(Stats(DifficultyLevel::MASTER).GameWonCount, 1);
}

// Only a damaged file can hold a list without some level or a game at a level outside the four.
TEST_F(Statistics, DamagedFilesNeitherCrashNorLoseGames) {
    // One entry is present, so the other levels are added and the log tells of the gap, while the
    // loaded count of 7 is kept.
    ASSERT_TRUE(data->FillStatsFromSave(R"({"status":"ok","st":[{"l":3,"c":7}],"pr":1450})"));
    EXPECT_EQ(data->st->size(), 5u);
    EXPECT_EQ(Stats(DifficultyLevel::MASTER).GameCount, 7);
    EXPECT_TRUE(log.Contains("lack the level 0"));
    Play(DifficultyLevel::EASY);
    data->SetGameStarted();
    EXPECT_EQ(Stats(DifficultyLevel::EASY).GameCount, 1);

    // Each of the three calls below finds no entry, logs one line and leaves the rating at 1450,
    // even though the second reports a win.
    Play(static_cast<DifficultyLevel>(7));
    data->SetGameStarted();
    data->SetGameResults(5.0f, GameResult::WIN);
    data->RemoveLastLose(5.0f, 0.0f, 0.0f);
    EXPECT_EQ(data->PlayerRating, 1450);
    EXPECT_EQ(log.Count("No statistics for the difficulty level 7"), 3);
}
