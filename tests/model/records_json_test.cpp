/*
 * Pins the stored JSON text of the model's records and the rules for reading it back. The Sample
 * functions build filled records, and Golden wraps each as a pair of functions, one to write it
 * and one to parse and rewrite it, which a single test compares with a file on disk. The remaining
 * tests feed FromJson text by hand: missing, null, mistyped and oversized values, broken JSON, odd
 * encodings and deep nesting. FromJson reports through its result, which carries the value, an
 * error text and the paths of ignored numbers.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>

#include "model/json/record_json.h"
#include "support/test_support.h"

using namespace DravikModel;
using DravikCore::DravikCell;

namespace {

// The sum is deliberately not a + d: Cell(2, 5, 3, 2) has 5.5, so a reader or writer that worked
// it out again would show. These fractions are exact in a float.
DravikCore::DravikCellRef Cell(int r, int c, float a, float d) {
    auto cell = std::make_shared<DravikCell>(r, c);
    cell->Attack = a;
    cell->Defence = d;
    cell->Sum = a + d + 0.5f;
    cell->AttackPattern = 0.25f;
    cell->DefencePattern = 1999998.0f;
    return cell;
}

// A finished game whose parts agree. The moves alternate, so the first player has the 1st, 3rd,
// 5th and 7th, which stack up column 3 from row 0 to row 3. That is the winning line set below,
// and it gives the move counts 4 and 3. A change to the moves has to be carried into those fields.
GameHistorySave SampleGame() {
    GameHistorySave game;
    for (const Coord& c :
         {Coord(0, 3), Coord(0, 2), Coord(1, 3), Coord(0, 4), Coord(2, 3), Coord(0, 1), Coord(3, 3)})
        game.Add(c);
    game.EndGameStatus = DravikCore::EndGameStatus::PLAYER_1_WON;
    // One name is outside ASCII and the other contains quotes, so the golden text covers both
    // UTF-8 and escaping.
    game.PlayerOneName = "Вы";
    game.PlayerTwoName = "Master \"AI\"";
    game.PlayerOnePin = PinType::RED;
    game.PlayerTwoPin = PinType::YELLOW;
    game.GameDate = 639013248000000000;
    game.IsWhite = false;
    game.WinLineStart = Coord(0, 3);
    game.WinLineEnd = Coord(3, 3);
    // Neither 12.7 nor 3.1 is exact in a float, so the golden text also pins how such numbers are
    // printed.
    game.PlayerOneTime = 12.7f;
    game.PlayerTwoTime = 3.1f;
    game.PlayerOneMoves = 4;
    game.PlayerTwoMoves = 3;
    return game;
}

// Adds one review entry for each of the seven moves. Move 3 stands out: it was played in column 4,
// but its KeepingColumn is 5 and its mark is BLUNDER. The other entries name the column that was
// played.
GameHistorySave SampleReviewedGame() {
    GameHistorySave game = SampleGame();
    game.Review.emplace();
    for (int move = 0; move < 7; ++move)
        game.Review->push_back({.Mark = move == 3 ? DravikCore::MoveMark::BLUNDER : DravikCore::MoveMark::GOOD,
                                .KeepingColumn = move == 3 ? 5 : game.AllMoves[move].c,
                                .ValueBefore = move % 2 == 0 ? 19 : -19,
                                .ValueAfter = move == 3 ? -18 : (move % 2 == 0 ? 19 : -19)});
    return game;
}

CurrGameSettings SampleSettings() {
    CurrGameSettings settings;
    settings.IsAI = true;
    settings.IsWhite = false;
    settings.DiffLevel = DifficultyLevel::MASTER;
    settings.Players = std::make_shared<PlayersPair>("You", "Master");
    settings.Players->PlayerOneScore = 1.5f;
    settings.Players->PlayerTwoScore = 0.5f;
    settings.GoodStepMultiplier = 0.94f;
    return settings;
}

MovePairDataSave SamplePair() {
    MovePairDataSave pair;
    pair.UserMoveRow = 0;
    pair.UserMoveCol = 3;
    pair.AiMoveRow = 0;
    pair.AiMoveCol = 1;
    pair.PotentialSteps = {Cell(0, 0, 1, 0), Cell(1, 1, 0, 3)};
    pair.PotentialHints = {Coord(0, 2), Coord(0, 4)};
    return pair;
}

// Fills every nested record of a save, as the counterpart of the empty GameSave in the golden
// list. The records are made anew on each call, so no two saves share them.
GameSave SampleSave() {
    GameSave save;
    save.isSaved = true;
    save.CurrHistory = std::make_shared<GameHistorySave>(SampleGame());
    save.GameMoves = std::make_shared<GameMovesContainer>();
    save.GameMoves->Add(SamplePair());
    save.CurrGameSettings = std::make_shared<CurrGameSettings>(SampleSettings());
    save.IsFirstPlayer = true;
    save.IsBlack = false;
    save.OnlyDraw = false;
    return save;
}

// One entry for each level from 0 to 3, with the second filled in and the others left at their
// defaults, so the text shows both kinds. The numbers agree: 2 won, 2 lost and 1 drawn make 5
// games, and the average of 75 is the win and draw time, 150 + 75, over those 3 games.
StatsContainer SampleStats() {
    std::vector<GameStats> st;
    for (int level = 0; level < 4; ++level)
        st.emplace_back(static_cast<DifficultyLevel>(level));
    st[1].GameCount = 5;
    st[1].GameWonCount = 2;
    st[1].GameLoseCount = 2;
    st[1].GameDrawCount = 1;
    st[1].BestTime = 95.5f;
    st[1].AllTime = 400.25f;
    st[1].AvgTime = 75.0f;
    st[1].AllWinTime = 150.0f;
    st[1].AllDrawTime = 75.0f;
    return StatsContainer(st, 1439);
}

GameRemoteSettings SampleRemote() {
    GameRemoteSettings rs;
    rs.NeedUpdate = true;
    rs.NewHardRandValue = 0.9f;
    rs.NewAdsType = "rewarded";
    return rs;
}

// The two functions hide the record type, which lets cases for different records stand in one
// vector.
struct GoldenCase {
    std::string file;
    std::function<std::string()> write;                     // the sample's text
    std::function<std::string(const std::string&)> reread;  // parse the text, write it again
};

// T has to be named at each call, because it cannot be deduced from a lambda passed as a
// std::function. The sample is kept as a function and runs at each write, so no case depends on a
// record that another has touched.
template <class T>
GoldenCase Golden(std::string file, std::function<T()> sample) {
    return {std::move(file), [sample] { return ToJson(sample()); },
            [](const std::string& text) {
                auto parsed = FromJson<T>(text);
                // A failed parse is returned as text too. It cannot equal the golden text, so the
                // comparison fails and prints the reason.
                return parsed.ok() ? ToJson(*parsed.value) : "error: " + parsed.error;
            }};
}

// A new stored record needs a line here and a golden file of that name. The type in the angle
// brackets picks the writer and the reader, which is why the same sample pair appears as both
// MovePairData and MovePairDataSave.
std::vector<GoldenCase> GoldenCases() {
    return {
        Golden<Coord>("coord.json", [] { return Coord(4, 6); }),
        Golden<DravikCell>("dravik_cell.json", [] { return *Cell(2, 5, 3, 2); }),
        Golden<MovePairData>("move_pair_data.json", [] { return static_cast<MovePairData>(SamplePair()); }),
        Golden<MovePairDataSave>("move_pair_data_save.json", SamplePair),
        Golden<GameMovesContainer>("game_moves_container.json",
                                   [] {
                                       GameMovesContainer moves;
                                       moves.Add(SamplePair());
                                       // A pair with nothing set, to pin how defaults look inside
                                       // a list.
                                       moves.Add(MovePairDataSave{});
                                       return moves;
                                   }),
        Golden<PlayersPair>("players_pair.json", [] { return *SampleSettings().Players; }),
        Golden<CurrGameSettings>("curr_game_settings.json", SampleSettings),
        Golden<GameHistorySave>("game_history_save.json", SampleGame),
        Golden<GameHistorySave>("game_history_save_reviewed.json", SampleReviewedGame),
        Golden<GameHistorySaveContainer>("game_history_save_container.json",
                                         [] {
                                             GameHistorySaveContainer history;
                                             history.Add(std::make_shared<GameHistorySave>(SampleGame()));
                                             history.Add(std::make_shared<GameHistorySave>());
                                             return history;
                                         }),
        Golden<GameSave>("game_save.json", SampleSave),
        Golden<GameSave>("game_save_empty.json", [] { return GameSave{}; }),
        Golden<GameStats>("game_stats.json", [] { return SampleStats().Statistics[1]; }),
        Golden<StatsContainer>("stats_container.json", SampleStats),
        Golden<DravikSaveDataSoc>("save_data_soc.json",
                                  [] {
                                      DravikSaveDataSoc soc;
                                      // This field holds JSON as a string, so its quotes are
                                      // escaped once more in the outer text.
                                      soc.stats = ToJson(SampleStats());
                                      soc.gdata = "{\"langID\":30}";
                                      soc.status = "ok";
                                      return soc;
                                  }),
        Golden<GameRemoteSettings>("game_remote_settings.json", SampleRemote),
    };
}

}  // namespace

// Each record's stored text is pinned by a golden file, and reading it back writes the same text.
TEST(RecordJson, MatchesGoldenFilesAndRoundTrips) {
    for (const auto& c : GoldenCases()) {
        SCOPED_TRACE(c.file);
        // In an update run the file is replaced first and then read back, so the first comparison
        // below holds by itself and a changed format shows in the file instead. The reread check
        // still does its work.
        if (DravikTest::UpdatingGoldenFiles()) DravikTest::WriteTestFile("model/golden/" + c.file, c.write());
        const std::string golden = DravikTest::ReadTestFile("model/golden/" + c.file);
        // A missing or empty golden file ends the whole test here, as ASSERT returns from the
        // function, so later cases do not run.
        ASSERT_FALSE(golden.empty());
        EXPECT_EQ(c.write(), golden);
        // Starts from the stored text, not from the sample, so it proves that nothing in the file
        // is lost on reading.
        EXPECT_EQ(c.reread(golden), golden);
    }
}

TEST(RecordJson, NullRecordsAreWrittenAndReadAsDefaults) {
    // Nothing is set in this save, yet each nested record is there after reading, so callers can
    // follow the pointers of a loaded save.
    const auto parsed = FromJson<GameSave>(ToJson(GameSave{}));
    ASSERT_TRUE(parsed.ok());
    ASSERT_NE(parsed.value->CurrHistory, nullptr);
    EXPECT_EQ(parsed.value->CurrHistory->PlayerOnePin, PinType::BLACK);
    ASSERT_NE(parsed.value->GameMoves, nullptr);
    ASSERT_NE(parsed.value->CurrGameSettings, nullptr);
    EXPECT_EQ(parsed.value->CurrGameSettings->Players->PlayerTwoName, "Игрок 2");

    // A null cell keeps its place in the list: one null goes in and one default cell comes out, so
    // the indexes of its neighbours would not shift.
    MovePairDataSave pair;
    pair.PotentialSteps = {nullptr};
    const auto cells = FromJson<MovePairDataSave>(ToJson(pair));
    ASSERT_TRUE(cells.ok());
    ASSERT_EQ(cells.value->PotentialSteps.size(), 1u);
    ASSERT_NE(cells.value->PotentialSteps[0], nullptr);
}

TEST(RecordJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // The inner object "pl" sets a single score; the names beside it keep their defaults, so the
    // rule holds for nested records too.
    const auto parsed = FromJson<CurrGameSettings>(R"({"dl":2,"future":{"x":[1,2]},"pl":{"pts":3}})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.value->IsAI);
    EXPECT_TRUE(parsed.value->IsWhite);
    EXPECT_EQ(parsed.value->DiffLevel, DifficultyLevel::HARD);
    EXPECT_EQ(parsed.value->Players->PlayerOneName, "Игрок 1");
    EXPECT_EQ(parsed.value->Players->PlayerTwoScore, 3.0f);

    // A null counts as a missing key, even for numbers: "l" and "t" leave their fields alone and
    // "c" is still read.
    const auto nulls = FromJson<GameStats>(R"({"l":null,"t":null,"c":4})");
    ASSERT_TRUE(nulls.ok());
    EXPECT_EQ(nulls.value->BestTime, 2147483648.0f);
    EXPECT_EQ(nulls.value->GameCount, 4);
}

TEST(RecordJson, RejectsTextThatIsNotARecordOfTheShape) {
    // An error names the path to the value, with indexes from zero: in the text with 7 in its
    // list, the 7 is st[1]. Whether a number is an integer goes by its spelling, so 1e3 is refused
    // although it equals 1000.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "empty text"},
        {"  \n", "empty text"},
        {"not json", "not JSON"},
        {R"({"status":"ok",)", "not JSON"},
        {"[1,2,3]", "expected a JSON object"},
        {"42", "expected a JSON object"},
        {R"({"pr":"1400"})", "pr: expected an integer"},
        {R"({"pr":1400.5})", "pr: expected an integer"},
        {R"({"pr":1e3})", "pr: expected an integer"},
        {R"({"st":{}})", "st: expected an array"},
        {R"({"st":[{"l":0},7]})", "st[1]: expected an object"},
        {R"({"st":[{"t":"fast"}]})", "st[0].t: expected a number"},
        {R"({"status":true})", "status: expected a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = FromJson<StatsContainer>(c.text);
        EXPECT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error, c.error);
    }
    // The path goes through the nested record, and 1 does not pass for true.
    const auto badBool = FromJson<GameSave>(R"({"ch":{"iw":1}})");
    EXPECT_EQ(badBool.error, "ch.iw: expected true or false");
}

// A number beyond the range of its field is no reason to refuse the record: the field keeps its value
// and the path is noted, for a warning.
TEST(RecordJson, NumbersBeyondTheirFieldAreIgnored) {
    // The second argument of FromJson is the record to start from, so a field that is skipped
    // shows 1400 here and not its default.
    StatsContainer start;
    start.PlayerRating = 1400;
    const auto parsed = FromJson(
        R"({"pr":99999999999,"st":[{"c":-99999999999,"wc":2,"t":1e60,"at":-1e39,"awt":3.5}]})", start);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value->PlayerRating, 1400);
    ASSERT_EQ(parsed.value->Statistics.size(), 1u);
    // The list entry does not come from the starting record, so its skipped fields show the
    // defaults of GameStats.
    const GameStats& stats = parsed.value->Statistics[0];
    EXPECT_EQ(stats.GameCount, 0);
    EXPECT_EQ(stats.GameWonCount, 2);
    EXPECT_EQ(stats.BestTime, 2147483648.0f);
    EXPECT_EQ(stats.AllTime, 0.0f);
    EXPECT_EQ(stats.AllWinTime, 3.5f);
    // The paths come in the order of the text. For scale, 99999999999 is beyond 2147483647, and
    // 1e60 and -1e39 are beyond the largest float, about 3.4e38.
    EXPECT_EQ(parsed.ignored, (std::vector<std::string>{"pr", "st[0].c", "st[0].t", "st[0].at"}));
    // 4294967296 is 2 to the power 32, which would become 0 if it were cut to 32 bits; the field
    // keeps its starting value instead.
    EXPECT_EQ(FromJson<GameHistorySave>(R"({"egs":4294967296})").value->EndGameStatus,
              DravikCore::EndGameStatus::PLAYER_1_WON);
}

TEST(RecordJson, NeverWritesAFloatJsonCannotHold) {
    GameStats stats;
    // JSON has no spelling for infinity or NaN. Both are written as null, which the reader takes
    // as a missing key, so the field comes back as its default of 0.
    stats.AllTime = std::numeric_limits<float>::infinity();
    stats.AvgTime = std::numeric_limits<float>::quiet_NaN();
    const std::string text = ToJson(stats);
    EXPECT_NE(text.find(R"("at":null,"avt":null)"), std::string::npos) << text;
    const auto parsed = FromJson<GameStats>(text);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value->AllTime, 0.0f);
}

TEST(RecordJson, AcceptsAByteOrderMark) {
    const auto parsed = FromJson<StatsContainer>("\xEF\xBB\xBF{\"pr\":7}");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value->PlayerRating, 7);
    // Two of the three bytes are no mark, and the text is refused.
    EXPECT_FALSE(FromJson<StatsContainer>("\xEF\xBB{\"pr\":7}").ok());
}

TEST(RecordJson, FloatsAndLongIntegersReadBackExactly) {
    // Covers the extremes of the type, down to the smallest subnormal, and values with long
    // decimal forms. A writer with too few digits would fail here.
    const float values[] = {0.1f,  0.82f,      0.94f,      1.0f / 3.0f, 2147483648.0f,
                            1e-8f, 123456.79f, FLT_MAX,    FLT_MIN,     FLT_TRUE_MIN,
                            -0.0f, 1999998.0f, 16777217.0f};
    for (const float value : values) {
        GameStats stats;
        stats.AllTime = value;
        const auto parsed = FromJson<GameStats>(ToJson(stats));
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.value->AllTime, value) << ToJson(stats);
    }
    GameHistorySave game;
    // The largest 64-bit integer. A double would round it up to 9223372036854775808, so it has to
    // be written and read as an integer throughout.
    game.GameDate = 9223372036854775807;
    const auto parsed = FromJson<GameHistorySave>(ToJson(game));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value->GameDate, 9223372036854775807);
}

TEST(RecordJson, TextIsOneLineOfUtf8) {
    GameHistorySave game;
    game.PlayerOneName = "Олексій\n\"Tab\t\"";
    // The byte 0xff cannot occur in UTF-8. The text must still be readable afterwards, but what
    // becomes of this name is left open.
    game.PlayerTwoName = std::string("bad\xff");
    const std::string text = ToJson(game);
    // The line break in the first name has to be escaped for this to hold.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("Олексій"), std::string::npos);
    const auto parsed = FromJson<GameHistorySave>(text);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value->PlayerOneName, game.PlayerOneName);
}

// The reader validates the whole text as it fills the record: whatever an unknown key holds, the text
// is accepted exactly when the JSON library accepts it.
TEST(RecordJson, AcceptsExactlyTheTextsThatAreJson) {
    // No expected results stand here, as the JSON library decides for each value. The strings
    // include lone surrogates, written as escapes and as bytes, an overlong form (e0 80 af) and a
    // code point past U+10FFFF (f4 90 80 80).
    const char* values[] = {
        "0",
        "-0",
        "12",
        "-12.5e-3",
        "1E+2",
        "1e60",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "+1",
        "0x10",
        "\"plain\"",
        "\"tab\\tquote\\\"\"",
        "\"\\u00e9\\ud83d\\ude00\"",
        "\"\\ud83d\"",
        "\"\\ude00\"",
        "\"\\x\"",
        "\"raw\ttab\"",
        "\"\xc3\xa9\"",
        "\"\xc3\"",
        "\"\xe0\x80\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "true",
        "false",
        "null",
        "nul",
        "tru",
        "[]",
        "[1,2]",
        "[1,]",
        "[,1]",
        "[1 2]",
        "{}",
        "{\"a\":1}",
        "{\"a\":1,}",
        "{\"a\"}",
        "{1:2}",
        "[[[]]]",
        "[[[]]",
        "{\"a\":[{\"b\":{}}]}",
    };
    for (const char* value : values) {
        // The known key comes after the value under test, so reading 7 proves that the reader
        // skipped the value and went on at the right place.
        const std::string text = std::string("{\"unknown\":") + value + ",\"pr\":7}";
        SCOPED_TRACE(text);
        const bool json = nlohmann::json::accept(text);
        const auto parsed = FromJson<StatsContainer>(text);
        EXPECT_EQ(parsed.ok(), json) << parsed.error;
        if (parsed.ok()) {
            EXPECT_EQ(parsed.value->PlayerRating, 7);
        } else {
            EXPECT_EQ(parsed.error, "not JSON");
        }
    }
    // Text after the closing brace spoils the whole.
    EXPECT_EQ(FromJson<StatsContainer>("{\"pr\":7} x").error, "not JSON");
    // The wrong type of "pr" comes first, but the broken syntax behind it decides the error, so
    // the reader has to go on to the end before it reports a type.
    EXPECT_EQ(FromJson<StatsContainer>("{\"pr\":\"x\",\"st\":[}").error, "not JSON");
}

TEST(RecordJson, DecodesEscapesAndRefusesHostileNesting) {
    // The two halves of the surrogate pair make one character: 0x10000 + (0x3d << 10) + 0x200 is
    // U+1F600, the four bytes expected below.
    const auto parsed = FromJson<PlayersPair>(R"({"pon":"\u0416\ud83d\ude00\n\/","ptn":"a\"b"})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value->PlayerOneName, "Ж\xF0\x9F\x98\x80\n/");
    EXPECT_EQ(parsed.value->PlayerTwoName, "a\"b");

    // The record itself is the first of the 64 levels a text may have.
    const auto nested = [](std::size_t depth) {
        // The braces are one level and the arrays the rest: nested(3) is {"x":[[]]}. The depth
        // must be at least 1, since depth - 1 would wrap around at zero.
        return "{\"x\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    EXPECT_TRUE(FromJson<PlayersPair>(nested(64)).ok());
    EXPECT_EQ(FromJson<PlayersPair>(nested(65)).error, "not JSON");
    // Far past the limit the answer is still an ordinary error, where recursion without a bound
    // could run out of stack.
    EXPECT_EQ(FromJson<PlayersPair>(nested(200000)).error, "not JSON");
    EXPECT_EQ(FromJson<PlayersPair>(std::string(200000, '{')).error, "not JSON");
}
