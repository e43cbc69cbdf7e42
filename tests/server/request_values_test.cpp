/*
 * Pins down how request text becomes typed values. Ids, counter changes and leaderboard counts
 * come first, then lookup in decoded parameters, then the decoding of form bodies and queries. The
 * value parsers answer with an optional, so refused text stays distinct from a genuine 0. No
 * server or database is needed, as the tests call the parsing functions directly on literal texts.
 */
#include "api/request_values.h"

#include <gtest/gtest.h>

#include "api/form_fields.h"

namespace DravikServer {
namespace {

// Length and value are limited separately. Twenty digits pass when leading zeros keep the value
// small, while 21 digits are refused although they also spell 42. INT64_MAX + 1 has only 19
// digits, so that row tests the value limit alone.
TEST(RequestValues, UserIdsAreDecimalAndFitSixtyFourBits) {
    const struct {
        const char* text;
        std::optional<std::int64_t> uid;
    } cases[] = {
        {"12", 12},
        {"0", 0},
        {"00000000000000000042", 42},  // 20 digits
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},    // the leaderboard could not carry it
        {"000000000000000000042", std::nullopt},  // 21 digits
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12a", std::nullopt},
        {"test", std::nullopt},
        {"1;DROP TABLE players", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseUid(c.text), c.uid) << '"' << c.text << '"';
}

TEST(RequestValues, CounterChangesAreMinusOneZeroOrOne) {
    EXPECT_EQ(ParseCounterChange("-1"), -1);
    EXPECT_EQ(ParseCounterChange("0"), 0);
    EXPECT_EQ(ParseCounterChange("1"), 1);
    // "01", "-0" and "+1" have allowed values but are still refused, so the spelling must match
    // exactly.
    for (const char* text : {"", "2", "-2", "01", "-0", "+1", "1.0", " 1", "one"})
        EXPECT_EQ(ParseCounterChange(text), std::nullopt) << '"' << text << '"';
}

// Too large is not an error here: 101 and even a number too long for 64 bits give 100, while a
// sign or a stray letter gives nullopt.
TEST(RequestValues, LeaderCountsAreCappedAtOneHundred) {
    const struct {
        const char* text;
        std::optional<int> count;
    } cases[] = {
        {"50", 50},           {"0", 0},
        {"100", 100},         {"101", 100},
        {"0007", 7},          {"99999999999999999999999", 100},
        {"", std::nullopt},   {"-1", std::nullopt},
        {"5x", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeaderCount(c.text), c.count) << '"' << c.text << '"';
}

TEST(RequestValues, RepeatedParametersAreNotGuessedAt) {
    const Params params{{"uid", "1"}, {"cnt", "5"}, {"cnt", "6"}};
    EXPECT_TRUE(FindParam(params, "uid").one());
    EXPECT_EQ(FindParam(params, "uid").value, "1");
    EXPECT_EQ(FindParam(params, "cnt").kind, ParamValue::Kind::Repeated);
    EXPECT_TRUE(FindParam(params, "hash").missing());
}

TEST(FormFields, UrlEncodedBodiesDecodeExactly) {
    const auto form =
        DecodeUrlEncoded("uid=12&data=%7B%22a%22%3A%22b+c%22%7D&empty=&flag&&pct=100%25&%C3%A9=%D0%AF");
    // Must be fatal, because the comparison below dereferences the optional.
    ASSERT_TRUE(form);
    // The empty piece in "&&" makes no entry, while "flag" without "=" gets an empty value.
    const Params expected{{"uid", "12"},   {"data", R"({"a":"b c"})"}, {"empty", ""}, {"flag", ""},
                          {"pct", "100%"}, {"\xC3\xA9", "\xD0\xAF"}};
    EXPECT_EQ(*form, expected);
    EXPECT_EQ(DecodeUrlEncoded("")->size(), 0u);
    EXPECT_EQ(DecodeUrlEncoded("a=1&a=2")->count("a"), 2u);
    // A value with an unencoded "=" is not read as a part of it.
    for (const char* bad : {"data=%", "data=%4", "data=%G1", "data=abc%2", "%zz=1", "uid=5=5", "a=1&uid=5=5&b=2"})
        EXPECT_EQ(DecodeUrlEncoded(bad), std::nullopt) << bad;
    EXPECT_EQ(DecodeQuery("/php/get_info.php?uid=7&"), (Params{{"uid", "7"}}));
    EXPECT_EQ(DecodeQuery("/php/get_info.php"), Params{});
    // Splitting comes before unescaping, so "%3D" may put an "=" into a value, whereas the bare
    // one in "uid=5=5" above spoils the whole body.
    EXPECT_EQ(DecodeQuery("/p?uid=1%3D1"), (Params{{"uid", "1=1"}}));
}

}  // namespace
}  // namespace DravikServer
