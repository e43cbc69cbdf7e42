/*
 * Checks the small text, hash and rating helpers, mainly through tables of inputs with their
 * expected results. Each loop prints the failing input, so one run shows every row that is off.
 * The tables lean on edges: roundings, last-digit rules, unknown languages and levels, and values
 * out of range. The date tests depend on the process's time zone, which is shared state, so their
 * fixture saves TZ, lets a test set its own and puts the old value back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <tuple>

#include "engine/base/device.h"
#include "engine/base/file_time.h"
#include "model/utils/composite_format.h"
#include "model/utils/date_format.h"
#include "model/utils/hash_text.h"
#include "model/utils/rating.h"
#include "model/utils/text_format.h"
#include "support/test_support.h"

using namespace DravikGame::Utils;
using DravikModel::GameResult;
namespace Language = Engine::SystemLanguage;

TEST(Utils, TimeFormat) {
    // Fields are added as they are needed: 90061 = 86400 + 3600 + 60 + 1 shows a day, an hour, a
    // minute and a second. Fractions of a second are cut, so 59.4 gives 59. The upper bound is 99
    // days, 99 x 86400 = 8553600; one second more, like a negative time, falls back to 00:00.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"},          {59.4f, "00:59"},
        {61.0f, "01:01"},         {3599.4f, "59:59"},
        {3599.9996f, "01:00:00"},  // rounded to whole milliseconds first
        {3600.0f, "01:00:00"},    {90061.0f, "01:01:01:01"},
        {86399.0f, "23:59:59"},   {8553600.0f, "99:00:00:00"},
        {8553601.0f, "00:00"},    {2147483648.0f, "00:00"},  // the best time never set
        {-1.0f, "00:00"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(GetTimeAsStringFormatted(time), text) << time;
}

TEST(Utils, WordForMovesByLanguage) {
    struct Case {
        int language;
        int step;
        const char* word;
    };
    // Russian goes by the last digit, except where the last two are in the teens: 21 takes the
    // form of 1 and 104 that of 4, but 11, 12 and 111 take the form of 5. An unknown language
    // gives an empty word.
    const Case cases[] = {
        {Language::English, 1, "move"},    {Language::English, 0, "moves"},
        {Language::English, 2, "moves"},   {Language::Russian, 1, "ход"},
        {Language::Russian, 2, "хода"},    {Language::Russian, 5, "ходов"},
        {Language::Russian, 11, "ходов"},  {Language::Russian, 12, "ходов"},
        {Language::Russian, 21, "ход"},    {Language::Russian, 22, "хода"},
        {Language::Russian, 111, "ходов"}, {Language::Russian, 104, "хода"},
        {Language::Russian, 0, "ходов"},   {Language::Russian, -3, "ходов"},
        {Language::Ukrainian, 1, "хід"},   {Language::Ukrainian, 2, "ходу"},
        {Language::Ukrainian, 3, "ходи"},  {Language::Ukrainian, 4, "ходу"},
        {Language::Ukrainian, 5, "ходів"}, {Language::Ukrainian, 21, "ходів"},
        {Language::Ukrainian, 0, "ходи"},  {Language::Unknown, 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetStepsByLang(c.step, c.language), c.word) << c.language << " " << c.step;
}

TEST(Utils, CulturesLanguageNamesAndDifficultyKeys) {
    EXPECT_EQ(GetCultureInfoByLang(Language::Ukrainian), "uk-UA");
    EXPECT_EQ(GetCultureInfoByLang(Language::Russian), "ru-RU");
    EXPECT_EQ(GetCultureInfoByLang(Language::English), "en-US");
    // 12 stands for no known language: the culture falls back to en-US, whereas the name below is
    // empty.
    EXPECT_EQ(GetCultureInfoByLang(12), "en-US");

    // Name and number must map back to each other.
    for (int language : {Language::English, Language::Russian, Language::Ukrainian})
        EXPECT_EQ(GetLanguageByName(GetLanguageName(language)), language);
    EXPECT_EQ(GetLanguageName(Language::Ukrainian), "Ukrainian");
    EXPECT_EQ(GetLanguageName(12), "");
    EXPECT_EQ(GetLanguageByName("German"), 0);

    const char* keys[] = {"novice", "amateur", "experienced", "master", "grandmaster"};
    // The keys are in the order of the level numbers, so reordering one side alone breaks the
    // mapping. Numbers just outside 0 to 4 give an empty key.
    for (int diff = 0; diff < 5; ++diff)
        EXPECT_EQ(GetAiNameByDiff(diff), keys[diff]);
    EXPECT_EQ(GetAiNameByDiff(5), "");
    EXPECT_EQ(GetAiNameByDiff(-1), "");
}

TEST(Utils, DiscOrdinalsInEachLanguage) {
    // 11, 12 and 13 take "th" in spite of their last digit, while 21 and 22 follow it. For an
    // unknown language the bare number is written.
    const std::tuple<int, int, const char*> cases[] = {
        {Language::English, 1, "1st"},   {Language::English, 2, "2nd"},   {Language::English, 3, "3rd"},
        {Language::English, 4, "4th"},   {Language::English, 11, "11th"}, {Language::English, 12, "12th"},
        {Language::English, 13, "13th"}, {Language::English, 21, "21st"}, {Language::English, 22, "22nd"},
        {Language::Russian, 19, "19-й"}, {Language::Russian, 3, "3-й"},   {Language::Ukrainian, 19, "19-ю"},
        {12, 7, "7"},
    };
    for (const auto& [language, disc, text] : cases)
        EXPECT_EQ(GetDiscOrdinalByLang(disc, language), text) << language << " " << disc;
}

TEST(Utils, RatingPoints) {
    struct Case {
        int level;
        GameResult result;
        int rating;
        int expected;
    };
    // The values fit the Elo rule, new = R + K x (score - expected), rounded to a whole number. At
    // 1400 against the level 3 opponent of 2000 the expected score is about 0.031, so a draw gives
    // 40 x 0.469 = 18.8, hence 1419. The rows at 1599 and 1600 straddle a step in K: 40 x 0.241 =
    // 9.7 gives 1609, but 30 x 0.240 = 7.2 gives 1607.
    const Case cases[] = {
        {0, GameResult::WIN, 1400, 1420},  {0, GameResult::LOSE, 1400, 1380},
        {0, GameResult::DRAW, 1400, 1400}, {3, GameResult::WIN, 1400, 1439},
        {3, GameResult::LOSE, 1400, 1399}, {3, GameResult::DRAW, 1400, 1419},
        {3, GameResult::WIN, 2000, 2005},  {2, GameResult::WIN, 1800, 1810},
        {1, GameResult::LOSE, 1700, 1681}, {0, GameResult::WIN, 1600, 1607},
        {0, GameResult::WIN, 1599, 1609},  {0, GameResult::DRAW, 2100, 2095},
        {4, GameResult::WIN, 1400, 1440},  {4, GameResult::WIN, 2000, 2008},  // the grandmaster is 2200
        {4, GameResult::DRAW, 2200, 2200}, {4, GameResult::LOSE, 2000, 1998},
        {7, GameResult::WIN, 1400, 1420},   // any other level plays a 1400 opponent
        {2, GameResult::DRAW, 1800, 1800},  // exactly half: K x 0 + R
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalculateRatingPoints(c.level, c.result, c.rating), c.expected)
            << c.level << " " << static_cast<int>(c.result) << " " << c.rating;
}

TEST(Utils, HashIsBase64OfMd5) {
    // The 16 raw digest bytes are encoded, not their hexadecimal text, which is why each result
    // has 24 characters and ends in "==".
    const std::pair<const char*, const char*> cases[] = {
        {"", "1B2M2Y8AsgTpgAmY7PhCfg=="},
        {"abc", "kAFQmDzST7DWlj99KOF/cg=="},
        {"message digest", "+WtpfXy3k41SWi8xqvFh0A=="},
        {"Привет, мир", "RkiZtLUPyWatJ1PKA55zeA=="},
    };
    for (const auto& [text, hash] : cases)
        EXPECT_EQ(GetHash(text), hash) << text;
}

TEST(Utils, CompositeFormatting) {
    const std::vector<std::string> args = {"Alice", "Боб", ""};
    // Doubled braces stand for literal ones. A positive width pads on the left, a negative one on
    // the right, and it counts letters rather than bytes: the three Cyrillic letters take six
    // bytes in UTF-8, yet still get two spaces to reach 5. A format such as D2 changes nothing for
    // a text argument.
    const std::pair<const char*, const char*> cases[] = {
        {"{0} vs {1}", "Alice vs Боб"},
        {"{1}{1}", "БобБоб"},
        {"[{2}]", "[]"},
        {"{{0}} {0}", "{0} Alice"},
        {"[{1,5}] [{1,-5}]", "[  Боб] [Боб  ]"},
        {"{0:D2}", "Alice"},
        {"no placeholders", "no placeholders"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(FormatComposite(pattern, args), text) << pattern;

    DravikTest::LogCapture log;
    // Index 3 is past the three arguments, x is no number and the last brace is not closed. Each
    // stays in the text as written and logs one line, which makes the 3 below.
    EXPECT_EQ(FormatComposite("{3} and {x} and {0", args), "{3} and {x} and {0");
    EXPECT_EQ(log.Count("placeholder without an argument"), 3);
}

namespace {

// Runs the date tests in a fixed time zone.
class DateFormat : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied at once, because the pointer from getenv may become invalid when TZ is set later.
        if (tz != nullptr) savedTz_ = tz;
    }
    void TearDown() override {
        // An empty optional means that TZ was not set at all, so it has to be removed again rather
        // than set to an empty text. The tzset call makes the C library take up the change.
        savedTz_ ? setenv("TZ", savedTz_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    static void UseTimeZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    static std::int64_t FileTimeOf(int year, unsigned month, unsigned day, int hour, int minute) {
        using namespace std::chrono;
        // The parts are read as UTC, whatever TZ says. The year type needs its full name here
        // because the parameter of the same name hides it.
        return Engine::ToFileTime(sys_days(std::chrono::year(year) / month / day) + hours(hour) +
                                  minutes(minute));
    }

private:
    std::optional<std::string> savedTz_;
};

}  // namespace

TEST_F(DateFormat, WritesTheMonthAsEachCultureDoesAfterADay) {
    // With no offset the local time equals the UTC parts given, so the table tests only the
    // wording.
    UseTimeZone("UTC0");
    struct Case {
        std::int64_t fileTime;
        const char* culture;
        const char* text;
    };
    // Days are padded to two digits and Russian and Ukrainian months are in the genitive. A
    // culture outside the three gets the English month, and a negative time gives an empty text.
    const Case cases[] = {
        {FileTimeOf(2026, 12, 23, 18, 5), "en-US", "23 December 2026 18:05"},
        {FileTimeOf(2026, 12, 23, 18, 5), "ru-RU", "23 декабря 2026 18:05"},
        {FileTimeOf(2026, 12, 23, 18, 5), "uk-UA", "23 грудня 2026 18:05"},
        {FileTimeOf(2025, 3, 1, 0, 0), "ru-RU", "01 марта 2025 00:00"},
        {FileTimeOf(2025, 5, 9, 7, 30), "uk-UA", "09 травня 2025 07:30"},
        {FileTimeOf(2025, 11, 2, 23, 59), "uk-UA", "02 листопада 2025 23:59"},
        {FileTimeOf(2025, 2, 14, 12, 0), "de-DE", "14 February 2025 12:00"},
        {-5, "en-US", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDateAsStringFormatted(c.fileTime, c.culture), c.text) << c.culture;
}

TEST_F(DateFormat, ShowsLocalTime) {
    // POSIX zones count westwards, so -2 means two hours ahead of UTC. 23:15 on 31 December thus
    // becomes 01:15 on 1 January and moves day, month and year together.
    UseTimeZone("EET-2");
    EXPECT_EQ(GetDateAsStringFormatted(FileTimeOf(2026, 12, 31, 23, 15), "en-US"), "01 January 2027 01:15");
    // A tick before a whole second still belongs to the earlier second.
    EXPECT_EQ(GetDateAsStringFormatted(FileTimeOf(2026, 12, 31, 22, 0) - 1, "en-US"),
              "31 December 2026 23:59");
}
