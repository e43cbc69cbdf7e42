#include <gtest/gtest.h>

#include <string>

#include "run_cli.h"

namespace {

using DravikTest::RunCli;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CliPlay, AGameRunsToItsResult) {
    // Always the leftmost column that is not full; a full column is refused and the next tried.
    std::string input;
    for (char column = '1'; column <= '7'; ++column)
        for (int i = 0; i < 6; ++i)
            input += std::string(1, column) + "\n";
    const auto run = RunCli({"play", "--level", "hard"}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "You win!") || Has(run.out, "The computer wins.") ||
                Has(run.out, "Draw: the board is full."))
        << run.out;
    EXPECT_TRUE(Has(run.out, "The computer plays column"));
}

// The grandmaster plays by the perfect-play engine: against the leftmost free column it wins, and
// taking a move back undoes its reply too.
TEST(CliPlay, TheGrandmasterWinsAgainstTheLeftmostColumn) {
    std::string input = "1\nu\n";
    for (char column = '1'; column <= '7'; ++column)
        for (int i = 0; i < 6; ++i)
            input += std::string(1, column) + "\n";
    const auto run = RunCli({"play", "--level", "grandmaster"}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "against the computer (grandmaster)"));
    EXPECT_TRUE(Has(run.out, "Took back your move in column 1 and the computer's reply."));
    EXPECT_TRUE(Has(run.out, "The computer wins.")) << run.out;
}

TEST(CliPlay, ColumnsAreNumberedFromTheLeftAndRowZeroIsAtTheBottom) {
    const auto run = RunCli({"play", "--level", "master"}, "1\nq\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Has(run.out, "  1 2 3 4 5 6 7\n"));
    // The disc dropped into screen column 1 sits at the bottom left, under the computer's reply.
    const auto bottom = run.out.rfind("\n +-------------+");
    ASSERT_NE(bottom, std::string::npos);
    EXPECT_EQ(run.out.substr(bottom - 16, 3), " |X") << run.out;
    EXPECT_TRUE(Has(run.out, "Game abandoned."));
}

TEST(CliPlay, PipedInputIsEchoedTheLastMoveMarkedAndNoColourWritten) {
    const auto run = RunCli({"play", "--level", "master"}, "4\nq\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Has(run.out, "Your move (1-7, h hint, u take back, q quit): 4\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "Your move (1-7, h hint, u take back, q quit): q\n"));
    // The computer's reply to the middle column is the last move: in parentheses.
    EXPECT_TRUE(Has(run.out, "(O)")) << run.out;
    EXPECT_FALSE(Has(run.out, "\x1b[")) << "no colour into a pipe";
}

TEST(CliPlay, BadInputIsExplainedAndTheTurnStays) {
    const auto run = RunCli({"play"}, "9\nfour\n\nq\n");
    EXPECT_EQ(run.exitCode, 0);
    std::size_t explained = 0;
    for (std::size_t at = run.out.find("Type a column"); at != std::string::npos;
         at = run.out.find("Type a column", at + 1))
        ++explained;
    EXPECT_EQ(explained, 3u);
    EXPECT_FALSE(Has(run.out, "The computer plays")) << run.out;  // the user never moved
}

TEST(CliPlay, HintsAndTakingBack) {
    const auto run = RunCli({"play", "--level", "master"}, "u\nh\n4\nh\nu\nq\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Has(run.out, "Nothing to take back yet."));
    EXPECT_TRUE(Has(run.out, "No hint yet"));
    EXPECT_TRUE(Has(run.out, "Hint: column "));
    EXPECT_TRUE(Has(run.out, "Took back your move in column 4 and the computer's reply."));
}

TEST(CliPlay, TheComputerOpensWhenTheUserMovesSecond) {
    const auto run = RunCli({"play", "--second", "--level", "master"}, "q\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Has(run.out, "You play O and move second."));
    // The master opens in the centre.
    EXPECT_TRUE(Has(run.out, "The computer plays column 4.\n"));
    EXPECT_TRUE(Has(run.out, " |. . .(X). . .|\n")) << "the opening is the last move";
}

TEST(CliPlay, TheEndOfTheInputEndsTheGameCleanly) {
    for (const std::string input : {"", "4\n", "4"}) {
        const auto run = RunCli({"play"}, input);
        EXPECT_EQ(run.exitCode, 0) << input;
        EXPECT_TRUE(Has(run.out, "Input ended; the game is left unfinished.")) << input;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

}  // namespace
