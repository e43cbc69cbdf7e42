#include "model/data/history_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/json/record_json.h"

using DravikGame::HistoryFile;
using namespace DravikModel;

namespace {

std::shared_ptr<GameHistorySave> Game(int n) {
    auto game = std::make_shared<GameHistorySave>();
    game->Add(Coord(0, n % 7));
    game->PlayerOneName = "Player " + std::to_string(n);
    return game;
}

std::string Canonical(const GameHistorySaveContainer& history) {
    return ToJson(history) + "\n";
}

}  // namespace

// The text put together from the pieces it keeps is always the text of the list as it stands, through
// appends, removals and replacements anywhere in a history of several chunks.
TEST(HistoryFile, TheTextFollowsTheListThroughEveryChange) {
    GameHistorySaveContainer history;
    const int games = static_cast<int>(HistoryFile::CHUNK_GAMES) * 3 + 17;
    for (int n = 0; n < games; ++n)
        history.Add(Game(n));
    HistoryFile file;
    const auto loaded = file.Read(Canonical(history));
    ASSERT_TRUE(loaded.history);
    history = *loaded.history;
    EXPECT_FALSE(file.Changed(history));

    const std::size_t chunk = HistoryFile::CHUNK_GAMES;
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
             for (std::size_t n = 0; n < chunk + 3; ++n) h.Add(Game(static_cast<int>(n)));
         }},
        {"a null game", [](auto& h) { h.GameHistory.insert(h.GameHistory.begin() + 3, nullptr); }},
    };
    for (const auto& step : steps) {
        step.change(history);
        EXPECT_TRUE(file.Changed(history)) << step.what;
        EXPECT_EQ(file.Text(history).Flatten(), Canonical(history)) << step.what;
        EXPECT_FALSE(file.Changed(history)) << step.what;
    }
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
