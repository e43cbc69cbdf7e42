/*
 * Checks that HistoryFile gives the right text for a list of games while reusing text it already
 * has. Read turns text into a list, Changed tells whether a list differs from what the file last
 * saw, and Text brings the file up to date and returns the whole text. The first test walks one
 * list through many edits. The others look at what is kept word for word from the text read, and
 * at reviews that do not match their game.
 */
#include "model/data/history_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/json/record_json.h"

using DravikGame::HistoryFile;
using namespace DravikModel;

namespace {

// The number goes into the name, so a game that is lost, doubled or out of place shows up in the
// compared text.
std::shared_ptr<GameHistorySave> Game(int n) {
    auto game = std::make_shared<GameHistorySave>();
    game->Add(Coord(0, n % 7));
    game->PlayerOneName = "Player " + std::to_string(n);
    return game;
}

// The reference text: the whole list written afresh, plus the closing line break that HistoryFile
// puts after it.
std::string Canonical(const GameHistorySaveContainer& history) {
    return ToJson(history) + "\n";
}

}  // namespace

// The text put together from the pieces it keeps is always the text of the list as it stands, through
// appends, removals and replacements anywhere in a history of several chunks.
TEST(HistoryFile, TheTextFollowsTheListThroughEveryChange) {
    GameHistorySaveContainer history;
    // Three full chunks and a last one that is partly filled, so that edits fall inside chunks and
    // on their borders.
    const int games = static_cast<int>(HistoryFile::CHUNK_GAMES) * 3 + 17;
    for (int n = 0; n < games; ++n)
        history.Add(Game(n));
    HistoryFile file;
    const auto loaded = file.Read(Canonical(history));
    ASSERT_TRUE(loaded.history);
    // From here on the list holds the games that Read made, not the ones built above.
    history = *loaded.history;
    EXPECT_FALSE(file.Changed(history));

    const std::size_t chunk = HistoryFile::CHUNK_GAMES;
    // The steps run in order on the same list, each starting from what the one before left. Index
    // chunk + 5 falls inside the second chunk, and 2 * chunk is the first place of the third.
    const struct {
        const char* what;
        std::function<void(GameHistorySaveContainer&)> change;
    } steps[] = {
        {"append", [](auto& h) { h.Add(Game(-1)); }},
        {"remove the first", [](auto& h) { h.Remove(h.GameHistory.front()); }},
        {"remove one in the middle", [&](auto& h) { h.Remove(h.GameHistory[chunk + 5]); }},
        {"remove the last", [](auto& h) { h.Remove(h.GameHistory.back()); }},
        {"replace one", [&](auto& h) { h.GameHistory[2 * chunk] = Game(-2); }},
        {"append many", [&](auto& h) {
             // More than a chunk is added at once, under names that the list has held before.
             for (std::size_t n = 0; n < chunk + 3; ++n) h.Add(Game(static_cast<int>(n)));
         }},
        {"a null game", [](auto& h) { h.GameHistory.insert(h.GameHistory.begin() + 3, nullptr); }},
    };
    // The order of the three checks matters: Changed has to report the edit before Text is called,
    // and Text is what makes it false again.
    for (const auto& step : steps) {
        step.change(history);
        EXPECT_TRUE(file.Changed(history)) << step.what;
        EXPECT_EQ(file.Text(history).Flatten(), Canonical(history)) << step.what;
        EXPECT_FALSE(file.Changed(history)) << step.what;
    }
    // The list is the same as after the last step; dropping what the file remembers is enough to
    // make it count as changed.
    file.Forget();
    EXPECT_TRUE(file.Changed(history));
}

TEST(HistoryFile, AGameReadAsItWasWrittenKeepsItsText) {
    const std::string text = R"({"gh":[{"am":[],"pon":"\u0041lice","future":1}, {"pon":"Bob"}]})";
    HistoryFile file;
    const auto loaded = file.Read(text);
    ASSERT_TRUE(loaded.history);
    EXPECT_EQ(loaded.history->GameHistory[0]->PlayerOneName, "Alice");
    EXPECT_EQ(file.Text(*loaded.history).Flatten(),
              R"({"gh":[{"am":[],"pon":"\u0041lice","future":1},{"pon":"Bob"}]})" "\n");
}

// A stored review that does not fit its game is dropped, to be made again, and the game is kept.
TEST(HistoryFile, AReviewThatDoesNotFitItsGameIsDroppedAndTheGameKept) {
    // The game has two moves, one counted for each player, so a fitting review has two entries.
    const std::string two = R"("am":[{"r":0,"c":3},{"r":0,"c":2}],"pom":1,"ptm":1,)";
    const std::string fits = R"({"m":1,"k":3,"vb":1,"va":1},{"m":3,"k":3,"vb":0,"va":-2})";
    struct Case {
        const char* name;
        std::string review;
        bool kept;
    };
    // The last three cases have the right number of entries, so a single field decides each: m is
    // 4, k is 7 or vb is 22.
    const Case cases[] = {
        {"fits", fits, true},
        {"one move short", R"({"m":1,"k":3,"vb":1,"va":1})", false},
        {"a mark beyond the four", R"({"m":4,"k":3,"vb":1,"va":1},{"m":0,"k":2,"vb":0,"va":0})", false},
        {"a column off the board", R"({"m":1,"k":7,"vb":1,"va":1},{"m":0,"k":2,"vb":0,"va":0})", false},
        {"a value no game has", R"({"m":1,"k":3,"vb":1,"va":1},{"m":0,"k":2,"vb":22,"va":0})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string game = "{" + two + R"("pon":"Ann","rv":[)" + c.review + "]}";
        HistoryFile file;
        const auto loaded = file.Read(R"({"gh":[)" + game + "]}");
        ASSERT_TRUE(loaded.history);
        ASSERT_EQ(loaded.history->GameHistory.size(), 1u);
        const GameHistorySave& read = *loaded.history->GameHistory[0];
        EXPECT_EQ(read.PlayerOneName, "Ann");
        EXPECT_EQ(read.AllMoves.size(), 2u);
        EXPECT_EQ(read.Review.has_value(), c.kept);
        EXPECT_EQ(loaded.reviewsDropped.size(), c.kept ? 0u : 1u);
        const std::string text = file.Text(*loaded.history).Flatten();
        // A dropped review has to leave the text as well, so such a game cannot keep the text it
        // was read from.
        EXPECT_EQ(text.find("\"rv\"") != std::string::npos, c.kept) << text;
    }

    // A damaged record that counts fewer moves than it lists replays, and is reviewed, that many.
    HistoryFile file;
    // Here pom is 1 and ptm is absent, so a review of one entry fits although "am" lists two
    // moves.
    const auto shorter = file.Read(R"({"gh":[{"am":[{"r":0,"c":3},{"r":0,"c":2}],"pom":1,"rv":[{"m":1,"k":3,"vb":1,"va":1}]}]})");
    ASSERT_TRUE(shorter.history);
    EXPECT_TRUE(shorter.history->GameHistory[0]->Review.has_value());
}
