/*
 * Runs the command-line tool as a separate process and checks its exit code, standard output and
 * error text. Small helpers add the command name, expect success and split or parse the output, so
 * most results are compared as JSON values. Eval results are held against numbers written here,
 * analyze results also against the engine called in this process, and selfplay games against a
 * replay through the game logic. No state passes from one run to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/dravik_logic.h"
#include "core/solver/game_value.h"
#include "core/solver/perfect_engine.h"
#include "run_cli.h"

namespace {

using DravikTest::RunCli;
using nlohmann::json;

// getline drops the newline and a final newline adds no empty entry, so empty text gives no lines
// and counts match what was printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Cli, HelpOfTheToolAndOfEachCommand) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    };
    // Each case needs at least one argument, because args[0] labels a failure. DRAVIK_VERSION has
    // to be a string literal, as it is joined to its neighbours at compile time.
    const std::vector<Case> cases = {
        {{"--help"}, {"play", "eval", "analyze", "selfplay"}},
        {{"play", "--help"}, {"--level easy|medium|hard|master|grandmaster", "--second"}},
        {{"eval", "--help"}, {"--moves LIST", "--multiplier M"}},
        {{"analyze", "--help"}, {"--moves LIST", "22 - k"}},
        {{"selfplay", "--help"}, {"--levels L1,L2", "--games N", "--seed S", "grandmaster, perfect"}},
        {{"--version"}, {"dravik-cli " DRAVIK_VERSION "\n"}},
    };
    for (const Case& c : cases) {
        const auto run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args[0];
        EXPECT_TRUE(run.err.empty()) << run.err;
        for (const auto& mention : c.mentions)
            EXPECT_NE(run.out.find(mention), std::string::npos) << mention << " in\n" << run.out;
    }
}

TEST(Cli, BadInputIsRefusedWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages count moves from 1 and columns from 0. Seven discs in column 0 overflow its six
    // rows at move 7, and with alternating colours no four comes first. In 0,1,0,1,0,1,0,1 the
    // first side has its four at move 7, so move 8 is refused although column 1 has room.
    const std::vector<Case> cases = {
        {{}, "no command given"},
        {{"castle"}, "unknown command 'castle'"},
        {{"eval"}, "option --moves is required"},
        {{"eval", "--moves"}, "option --moves needs a value"},
        {{"eval", "--moves", "3,7"}, "move 2 of --moves must be a whole number from 0 to 6, not '7'"},
        {{"eval", "--moves", "3,-1"}, "not '-1'"},
        {{"eval", "--moves", "3,,4"}, "move 2 of --moves must be a whole number"},
        {{"eval", "--moves", "3x"}, "not '3x'"},
        {{"eval", "--moves", "0,0,0,0,0,0,0"}, "move 7 (column 0) goes into a full column"},
        {{"eval", "--moves", "0,1,0,1,0,1,0,1"}, "move 8 (column 1) comes after the end of the game"},
        {{"eval", "--moves", "3", "--multiplier", "high"},
         "--multiplier must be a number from 0 to 1, not 'high'"},
        {{"eval", "--moves", "3", "--multiplier", "1.5"}, "not '1.5'"},
        {{"eval", "--moves", "3", "--moves", "4"}, "option --moves is given twice"},
        {{"eval", "--moves", "3", "--depth", "4"}, "unknown option '--depth'"},
        {{"eval", "3"}, "unexpected argument '3'"},
        {{"analyze"}, "option --moves is required"},
        {{"analyze", "--moves", "3,9"}, "move 2 of --moves must be a whole number from 0 to 6, not '9'"},
        {{"analyze", "--moves", "0,1,0,1,0,1,0,1"}, "move 8 (column 1) comes after the end of the game"},
        {{"analyze", "--moves", "3", "--multiplier", "1"}, "unknown option '--multiplier'"},
        {{"selfplay", "--levels", "easy", "--games", "1"}, "--levels needs two levels"},
        {{"selfplay", "--levels", "grandmaster,genius", "--games", "1"},
         "--levels must be easy, medium, hard, master, grandmaster or perfect, not 'genius'"},
        {{"selfplay", "--levels", "easy,expert", "--games", "1"}, "not 'expert'"},
        {{"selfplay", "--levels", "easy,hard", "--games", "0"}, "--games must be a whole number from 1"},
        {{"selfplay", "--levels", "easy,hard", "--games", "2", "--seed", "1.5"},
         "--seed must be a whole number"},
        {{"play", "--level", "pro"}, "--level must be easy, medium, hard, master or grandmaster, not 'pro'"},
        {{"play", "--second=yes"}, "option --second takes no value"},
    };
    for (const Case& c : cases) {
        const auto run = RunCli(c.args);
        // The first case has no arguments, so failures are labelled by the message.
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << "expected '" << c.message << "' in\n"
                                                              << run.err;
        EXPECT_NE(run.err.find("Try 'dravik-cli"), std::string::npos) << run.err;
    }
}

// The checks are EXPECT because ASSERT returns without a value and fits only void functions.
// Output that is not JSON makes json::parse throw, which gtest reports as a failure too.
json Eval(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"eval"};
    all.insert(all.end(), args.begin(), args.end());
    const auto run = RunCli(all);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 1u);
    return json::parse(run.out);
}

// Keeps the printed order. The sums can be compared exactly: float holds whole numbers up to
// 16777216 without rounding, so 2000000 and 1999999 stay distinct.
std::vector<float> Sums(const json& candidates) {
    std::vector<float> sums;
    for (const auto& c : candidates)
        sums.push_back(c["s"].get<float>());
    return sums;
}

TEST(Cli, EvalPrintsTheScoredCandidatesAndTheChoiceSets) {
    const json empty = Eval({"--moves", ""});
    EXPECT_EQ(empty["toMove"], 1);
    EXPECT_TRUE(empty["ended"].is_null());
    EXPECT_EQ(Sums(empty["candidates"]), (std::vector<float>{301, 1201, 1202, 1203, 1202, 1201, 301}));
    EXPECT_EQ(empty["candidates"][3],
              json::parse(R"({"r":0,"c":3,"a":3.0,"d":0.0,"aP":400.0,"dP":400.0,"s":1203.0})"));
    // Cells are written as [row, column]. Column 3 has the highest sum, 1203, and stands alone in
    // best; columns 1, 2, 4 and 5 with 1201 or 1202 share second, and the edges with 301 are in
    // neither set.
    EXPECT_EQ(empty["best"], json::parse("[[0,3]]"));
    EXPECT_EQ(empty["second"], json::parse("[[0,1],[0,2],[0,4],[0,5]]"));
    EXPECT_EQ(empty["hints"], json::parse("[[0,3]]"));

    // After five moves the second side is to move. The first side holds columns 3, 4 and 5 of row
    // 0 and threatens both (0,2) and (0,6), so the two blocking cells make up best.
    const json threat = Eval({"--moves=3,1,4,1,5", "--multiplier", "0.82"});
    EXPECT_EQ(threat["toMove"], 2);
    EXPECT_EQ(Sums(threat["candidates"]), (std::vector<float>{1, 2000000, 1999999, 303, 303, 10303, 303}));
    EXPECT_EQ(threat["best"], json::parse("[[0,2],[0,6]]"));
    EXPECT_EQ(threat["second"], json::parse("[[2,1]]"));
    EXPECT_EQ(threat["hints"], json::parse("[[0,2],[0,6]]"));

    // Black can complete four at (2,4), while blocking at (1,2) scores more: the win is the best set.
    const json win = Eval({"--moves=0,4,5,2,1,5,3,6,6,4,5,0,6,3,3,1"});
    EXPECT_EQ(win["best"], json::parse("[[2,4]]"));
    EXPECT_EQ(win["second"], json::parse("[[1,2]]"));
    EXPECT_EQ(win["hints"], json::parse("[[2,4]]"));
}

TEST(Cli, EvalOfAnEndedGameShowsTheResult) {
    // The seventh move gives the first side rows 0 to 3 of column 0, hence status 0 and those four
    // cells.
    const json won = Eval({"--moves", "0,1,0,1,0,1,0"});
    EXPECT_EQ(won["ended"], json::parse(R"({"status":0,"cells":[[0,0],[1,0],[2,0],[3,0]]})"));
    EXPECT_FALSE(won.contains("candidates"));
    // All 42 cells are filled without a four, hence status 2 and no cells.
    const json drawn = Eval(
        {"--moves", "5,4,5,0,6,2,4,5,5,0,4,1,1,0,4,5,6,5,3,1,1,2,2,6,2,6,6,3,6,2,0,3,0,3,3,4,3,1,4,2,1,0"});
    EXPECT_EQ(drawn["ended"], json::parse(R"({"status":2,"cells":[]})"));
}

json Analyze(const std::string& moves) {
    const auto run = RunCli({"analyze", "--moves", moves});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 1u);
    return json::parse(run.out);
}

// The tool must print what the engine finds, for the side to move, with the winner and the disc.
TEST(Cli, AnalyzePrintsTheExactValueOfEveryColumn) {
    // Sixteen moves, so the first side is to move. The board and both solver results are
    // dereferenced directly, so another list must be a position for which all three calls give a
    // result.
    const std::vector<int> columns = {3, 1, 5, 4, 5, 5, 3, 3, 4, 4, 4, 1, 1, 3, 3, 1};
    std::string list;
    for (const int col : columns) {
        if (!list.empty()) list += ',';
        list += std::to_string(col);
    }
    const json analysis = Analyze(list);
    const auto board = DravikCore::Bitboard::FromColumns(columns);
    DravikCore::PerfectEngine engine;
    const auto values = *engine.SolveColumns(*board);
    const int value = *engine.Solve(*board);
    EXPECT_EQ(analysis["toMove"], 1);
    EXPECT_TRUE(analysis["ended"].is_null());
    EXPECT_EQ(analysis["value"], value);
    json expected = json::array();
    json best = json::array();
    // JSON arrays compare by position, so the entries are built in column order; the order of keys
    // inside an entry does not matter.
    for (int col = 0; col < 7; ++col) {
        if (!values[col]) continue;
        const auto outcome = DravikCore::GameValue::OutcomeOf(*values[col], board->Moves());
        expected.push_back(
            {{"c", col}, {"value", *values[col]}, {"winner", static_cast<int>(outcome.winner)}, {"disc", outcome.disc}});
        if (*values[col] == value) best.push_back(col);
    }
    EXPECT_EQ(analysis["columns"], expected);
    EXPECT_EQ(analysis["best"], best);
    const auto outcome = DravikCore::GameValue::OutcomeOf(value, board->Moves());
    EXPECT_EQ(analysis["winner"], static_cast<int>(outcome.winner));
    EXPECT_EQ(analysis["disc"], outcome.disc);

    // The empty board from the opening book: black wins with the 41st disc, by the centre only.
    const json empty = Analyze("");
    // A win with the winner's k-th disc is worth 22 - k, as the help text has it. The first side
    // places the odd discs, so the 41st disc of the game is its 21st, and 22 - 21 gives 1.
    EXPECT_EQ(empty["value"], 1);
    EXPECT_EQ(empty["winner"], 1);
    EXPECT_EQ(empty["disc"], 21);
    EXPECT_EQ(empty["best"], json::parse("[3]"));
    for (const auto& column : empty["columns"]) {
        const int c = column["c"];
        const int v = column["value"];
        // Only the sign is checked: a win in column 3, a draw in columns 2 and 4, a loss in the
        // other four.
        EXPECT_EQ(v > 0 ? 1 : v < 0 ? -1 : 0, c == 3 ? 1 : c == 2 || c == 4 ? 0 : -1) << c;
    }

    const json won = Analyze("0,1,0,1,0,1,0");
    EXPECT_EQ(won["ended"], json::parse(R"({"status":0,"cells":[[0,0],[1,0],[2,0],[3,0]]})"));
    EXPECT_FALSE(won.contains("columns"));
}

std::string Selfplay(const std::string& levels, int games, int seed) {
    const auto run = RunCli(
        {"selfplay", "--levels", levels, "--games", std::to_string(games), "--seed", std::to_string(seed)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

TEST(Cli, SelfplayPrintsLegalGamesAndTheirSummary) {
    const auto lines = Lines(Selfplay("hard,easy", 4, 5));
    ASSERT_EQ(lines.size(), 5u);
    // Indexed by status: 0 is a win of the side that moves first, 1 of the other side, 2 a draw.
    int outcomes[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const json game = json::parse(lines[i]);
        // Replaying the moves must end the game with the last one and with the printed result.
        DravikCore::DravikLogic replay;
        int status = -1;
        // The result is taken from this event, so the listener is added before any move is played.
        replay.OnEndGame.AddListener(
            [&](DravikCore::EndGameStatus s, const auto&, bool) { status = static_cast<int>(s); });
        replay.Init({});
        const auto moves = game["moves"].get<std::vector<int>>();
        for (std::size_t m = 0; m < moves.size(); ++m) {
            ASSERT_FALSE(replay.IsGameEnded()) << lines[i];
            ASSERT_NE(replay.MoveUser(moves[m]), -1) << lines[i];
        }
        EXPECT_TRUE(replay.IsGameEnded()) << lines[i];
        EXPECT_EQ(game["status"], status);
        ++outcomes[status];
    }
    EXPECT_EQ(json::parse(lines[4]),
              (json{{"firstWins", outcomes[0]}, {"secondWins", outcomes[1]}, {"draws", outcomes[2]}}));
}

TEST(Cli, SelfplayRepeatsItselfForTheSameSeed) {
    // Whole outputs are compared as text, so printing anything that varies between runs, such as a
    // time, would break this.
    EXPECT_EQ(Selfplay("easy,medium", 3, 42), Selfplay("easy,medium", 3, 42));
    EXPECT_EQ(Selfplay("grandmaster,hard", 2, 7), Selfplay("grandmaster,hard", 2, 7));
}

// The pauses between moves come from a generator of their own, seeded by --seed: the levels
// re-seed the shared generator from the clock, so pauses drawn from it made most seeds play one of
// a few games.
TEST(Cli, SelfplaySeedsVaryTheGames) {
    // The set drops repeated games, so its size is the number of different games among the 30
    // seeds; up to ten repeats pass. front() takes the game's line, not the summary after it.
    std::set<std::string> firstGames;
    for (int seed = 1; seed <= 30; ++seed)
        firstGames.insert(Lines(Selfplay("easy,medium", 1, seed)).front());
    EXPECT_GE(firstGames.size(), 20u);
}

TEST(Cli, SelfplayPlaysTheEngineLevels) {
    // The Grandmaster beats master from either side.
    EXPECT_EQ(json::parse(Lines(Selfplay("grandmaster,master", 3, 1)).back()),
              (json{{"firstWins", 3}, {"secondWins", 0}, {"draws", 0}}));
    // The level named first also moves first, so swapping the names moves all three wins to
    // secondWins.
    EXPECT_EQ(json::parse(Lines(Selfplay("master,grandmaster", 3, 1)).back()),
              (json{{"firstWins", 0}, {"secondWins", 3}, {"draws", 0}}));
}

}  // namespace
