/*
 * Pins down the defaults and small operations of the plain record types: cloning, swapping,
 * removing, clearing and their text forms. The tests work on the objects directly, with no files
 * or JSON. Several settle whether an operation shares, copies or compares by identity, which
 * callers holding the same shared pointers depend on.
 */
#include <gtest/gtest.h>

#include "records/game_history.h"
#include "records/game_save.h"
#include "records/game_settings.h"
#include "records/game_stats.h"

using namespace DravikModel;

TEST(CurrGameSettings, CloneSharesPlayersAndDropsMultiplier) {
    CurrGameSettings settings;
    settings.IsAI = false;
    settings.IsWhite = false;
    settings.DiffLevel = DifficultyLevel::HARD;
    settings.GoodStepMultiplier = 0.94f;

    const auto clone = settings.Clone();
    EXPECT_FALSE(clone->IsAI);
    EXPECT_FALSE(clone->IsWhite);
    EXPECT_EQ(clone->DiffLevel, DifficultyLevel::HARD);
    EXPECT_EQ(clone->GoodStepMultiplier, 0.0f);
    // Compares the pointers: the clone refers to the same pair, so a score set through one is seen
    // through the other, as the next lines show. A deep copy would break this.
    EXPECT_EQ(clone->Players, settings.Players);
    settings.Players->PlayerOneScore = 2;
    EXPECT_EQ(clone->Players->PlayerOneScore, 2);
    EXPECT_EQ(settings.ToString(), "GS -> Is AI: False is white: False players Игрок 1 2 : 0 Игрок 2");
}

TEST(PlayersPair, ConstructorsAndSwap) {
    EXPECT_EQ(PlayersPair().PlayerOneName, "Игрок 1");
    EXPECT_EQ(PlayersPair().PlayerTwoName, "Игрок 2");
    // A single name goes to the second player; the first keeps the default.
    PlayersPair pair("Ann");
    EXPECT_EQ(pair.PlayerOneName, "Игрок 1");
    EXPECT_EQ(pair.PlayerTwoName, "Ann");
    pair.PlayerOneScore = 1.5f;
    // Only the names change places. The 1.5 stays with the first seat and so now stands beside
    // Ann.
    pair.SwapNames();
    EXPECT_EQ(pair.ToString(), "Ann 1.5 : 0 Игрок 1");
}

TEST(GameStats, NewStatsHaveNoBestTime) {
    EXPECT_EQ(GameStats(DifficultyLevel::MASTER).BestTime, 2147483648.0f);
    EXPECT_EQ(GameStats(DifficultyLevel::EASY, 12.5f).BestTime, 12.5f);
    EXPECT_EQ(StatsContainer({}, 1400).Status, "ok");
}

TEST(GameHistorySave, DefaultsAndDerivedValues) {
    GameHistorySave game;
    EXPECT_EQ(game.PlayerOnePin, PinType::BLACK);
    EXPECT_EQ(game.PlayerTwoPin, PinType::GREY);
    game.PlayerOneMoves = 4;
    game.PlayerTwoMoves = 3;
    game.PlayerOneTime = 1.25f;
    game.PlayerTwoTime = 2.5f;
    // Both values are sums over the two players: 4 + 3 moves and 1.25 + 2.5 seconds. These
    // fractions are exact in binary, so plain equality works.
    EXPECT_EQ(game.StepsCount(), 7);
    EXPECT_EQ(game.GameTime(), 3.75f);
}

TEST(GameHistorySave, RemoveTakesTheFirstEqualMove) {
    GameHistorySave game;
    for (const Coord& c : {Coord(0, 3), Coord(1, 3), Coord(0, 3)})
        game.Add(c);
    // Of the two equal moves the earlier goes and the rest keep their order, leaving (1,3) and
    // then (0,3). A move that is not in the list changes nothing.
    game.Remove(Coord(0, 3));
    ASSERT_EQ(game.AllMoves.size(), 2u);
    EXPECT_EQ(game.AllMoves[0], Coord(1, 3));
    EXPECT_EQ(game.AllMoves[1], Coord(0, 3));
    game.Remove(Coord(5, 5));
    EXPECT_EQ(game.AllMoves.size(), 2u);
}

TEST(GameHistorySaveContainer, RemoveIsByIdentity) {
    GameHistorySaveContainer history;
    EXPECT_EQ(history.GetLastHistory(), nullptr);
    auto first = std::make_shared<GameHistorySave>();
    // Holds the same contents as the first, so erasing by equal contents could take both; only the
    // pointer tells them apart.
    auto twin = std::make_shared<GameHistorySave>();
    history.Add(first);
    history.Add(twin);
    history.Remove(first);
    ASSERT_EQ(history.GameHistory.size(), 1u);
    EXPECT_EQ(history.GetLastHistory(), twin);
}

TEST(GameSave, ClearKeepsSettings) {
    GameSave save;
    // Everything is set first, so that values which merely started out false or null cannot pass
    // for cleared ones.
    save.isSaved = save.IsFirstPlayer = save.IsBlack = save.OnlyDraw = true;
    save.CurrHistory = std::make_shared<GameHistorySave>();
    save.GameMoves = std::make_shared<GameMovesContainer>();
    save.CurrGameSettings = std::make_shared<CurrGameSettings>();
    save.Clear();
    EXPECT_FALSE(save.isSaved || save.IsFirstPlayer || save.IsBlack || save.OnlyDraw);
    EXPECT_EQ(save.CurrHistory, nullptr);
    EXPECT_EQ(save.GameMoves, nullptr);
    // The settings outlive the game that was cleared.
    EXPECT_NE(save.CurrGameSettings, nullptr);
}

TEST(Coord, TextAndConversion) {
    const Coord c(2, 5);
    EXPECT_EQ(c.ToString(), "Row 2 Col 5");
    // Row and column carry over in the same order, without a shift.
    const auto cell = c.ToDravikCell();
    EXPECT_EQ(cell->Row, 2);
    EXPECT_EQ(cell->Column, 5);
    EXPECT_EQ(cell->ToString(), "r=2 c= 5 A= 0");
}
