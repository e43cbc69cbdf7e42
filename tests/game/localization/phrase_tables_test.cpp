/*
 * Checks the phrase tables in the lang folder against each other and against the keys and
 * placeholders listed here. ReadTable turns a JSON file into a map from key to text, and
 * Placeholders pulls the numbered markers out of a text so that two phrases can be compared. The
 * tests loop over LANGUAGES with English as the reference, and mostly use non-fatal checks so that
 * one run reports many faulty phrases.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/platform/storage/assets.h"
#include "model/utils/composite_format.h"
#include "support/test_support.h"

namespace {

using Table = std::map<std::string, std::string>;

// Problems are reported as non-fatal failures and a table still comes back, empty when the file is
// unusable, so the caller goes on with the other languages.
Table ReadTable(const std::string& file) {
    std::ifstream in(Engine::Assets::Path("lang/" + file));
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // object check below catches.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    Table table;
    if (!json.is_object()) {
        ADD_FAILURE() << file << " is not a JSON object";
        return table;
    }
    for (const auto& [key, value] : json.items()) {
        // An empty text counts as a missing one. The entry is left out of the table, so a later
        // key check reports it as lacking too.
        if (!value.is_string() || value.get<std::string>().empty()) {
            ADD_FAILURE() << file << ": " << key << " has no text";
            continue;
        }
        table[key] = value.get<std::string>();
    }
    return table;
}

// A multiset ignores order but keeps repeats: "{1} of {0}" matches "{0} of {1}", while a phrase
// with {0} twice differs from one with it once.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

const char* const LANGUAGES[] = {"en.json", "ru.json", "uk.json"};

}  // namespace

TEST(PhraseTables, AllLanguagesHaveTheSameKeysAndPlaceholders) {
    const Table english = ReadTable("en.json");
    // An empty English table would leave the comparison below without any reference keys, so the
    // test stops here.
    ASSERT_FALSE(english.empty());
    for (const char* file : LANGUAGES) {
        const Table table = ReadTable(file);
        for (const auto& [key, text] : english) {
            const auto it = table.find(key);
            if (it == table.end()) {
                ADD_FAILURE() << file << " lacks " << key;
                continue;
            }
            EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << file << ": " << key;
        }
        // The loop above finds keys a language lacks; this reverse pass finds keys it has beyond
        // the English ones.
        for (const auto& [key, text] : table)
            EXPECT_TRUE(english.contains(key)) << file << " has " << key << ", which English lacks";
    }
}

TEST(PhraseTables, EveryPlaceholderIsWellFormed) {
    // The formatted text is thrown away: a bad placeholder is noticed by what the formatter logs.
    DravikTest::LogCapture log;
    // Ten arguments cover the indexes {0} to {9}, so a placeholder in that range does not lack its
    // value.
    const std::vector<std::string> args(10, "x");
    for (const char* file : LANGUAGES) {
        for (const auto& [key, text] : ReadTable(file))
            DravikGame::Utils::FormatComposite(text, args);
    }
    // The message is built on failure alone, when at least one line exists, so front() is not
    // called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(PhraseTables, HoldEveryKeyTheGameNames) {
    const char* const keys[] = {
        "you",
        "ai",
        "player",
        "novice",
        "amateur",
        "experienced",
        "master",
        "dravik",
        "match",
        "against",
        "score",
        "game_date",
        "game_time_1",
        "game_time_2",
        "steps",
        "watch_history",
        "privacy_policy",
        "player_rating",
        "rules",
        "game_elements",
        "hints_desc",
        "cancels_desc",
        "statistics",
        "saving_desc",
        "not_ended",
        "not_ended_draw",
        "continue_game",
        "ok_draw",
        "continue",
        "menu",
        "draw_btn",
        "game_will_be_lost",
        "save_will_be_deleted",
        "empty_name",
        "ads_blocked",
        "no_ads",
        "free_hint_blocked",
        "error_loading_stats",
        "error_load_saves",
    };
    for (const char* file : LANGUAGES) {
        const Table table = ReadTable(file);
        for (const char* key : keys)
            EXPECT_TRUE(table.contains(key)) << file << " lacks " << key;
    }
}

TEST(PhraseTables, LabelsWithArgumentsHaveTheirPlaceholders) {
    // Phrases whose labels fill arguments in: the label's placeholders must be in every language.
    const std::pair<const char*, std::multiset<std::string>> cases[] = {
        {"ai", {"{0}"}},
        {"player_rating", {"{0}"}},
        {"your_rating", {"{0}"}},
        {"res_rating", {"{0}", "{1}"}},
        {"step_count", {"{0}", "{1}"}},
        {"loading", {"{0}"}},
        {"hints_count", {"{0}"}},
        {"cancels_count", {"{0}"}},
        {"privacy_note", {"{0}"}},
        {"res_time", {"{0}"}},
        {"res_moves", {"{0}"}},
        {"res_difficulty", {"{0}"}},
    };
    for (const char* file : LANGUAGES) {
        const Table table = ReadTable(file);
        // A missing key is treated as an empty text, which has no placeholders and fails the
        // comparison, where at() alone would throw.
        for (const auto& [key, placeholders] : cases)
            EXPECT_EQ(Placeholders(table.count(key) ? table.at(key) : ""), placeholders)
                << file << ": " << key;
    }
}
