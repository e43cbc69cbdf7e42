// The leaderboard over HTTP: ratings from the uploaded statistics, best first, bounded in size.
#include <gtest/gtest.h>

#include "model/json/record_json.h"
#include "server/server_fixture.h"

namespace DravikServerTest {
namespace {

// An empty list and the rating are enough here, as these tests read nothing else of the stored
// statistics.
std::string StatsWithRating(int rating) {
    return DravikModel::ToJson(DravikModel::StatsContainer({}, rating));
}

TEST_P(ServerTest, LeaderboardListsRatingsBestFirst) {
    // With nothing stored the list is an empty array, not null or a missing field.
    EXPECT_EQ(Get("/php/get_leaders.php?cnt=50&"), R"({"leaderBoardContents":[]})");
    // uid -> rating; equal ratings are ordered by uid. A player without statistics is not listed.
    for (const auto& [uid, rating] : std::vector<std::pair<std::string, int>>{
             {"5", 1400}, {"7", 1650}, {"9223372036854775807", 1650}, {"11", 980}, {"6", 1650}})
        ASSERT_EQ(Save(uid, {.stats = StatsWithRating(rating)})->status, 200);
    ASSERT_EQ(Save("13", {.data = R"({"langID":10})"})->status, 200);

    // The three players at 1650 come out as 6, 7 and 9223372036854775807, though 7 was saved
    // first. The last uid is the largest signed 64-bit integer, so a way through a double would
    // show as changed digits.
    EXPECT_EQ(Get("/php/get_leaders.php?cnt=50&"),
              R"({"leaderBoardContents":[{"uid":6,"r":1650},{"uid":7,"r":1650},)"
              R"({"uid":9223372036854775807,"r":1650},{"uid":5,"r":1400},{"uid":11,"r":980}]})");
    // The cut falls inside the tie at 1650, so the order by uid decides who stays.
    EXPECT_EQ(Get("/php/get_leaders.php?cnt=2&"),
              R"({"leaderBoardContents":[{"uid":6,"r":1650},{"uid":7,"r":1650}]})");
    EXPECT_EQ(Get("/php/get_leaders.php?cnt=0&"), R"({"leaderBoardContents":[]})");

    // A new upload of the statistics moves the player; other texts leave the rating as it is.
    ASSERT_EQ(Save("11", {.stats = StatsWithRating(1700)})->status, 200);
    ASSERT_EQ(Save("6", {.data = R"({"langID":30})"})->status, 200);
    // Player 11 rises from last place with 980 to the first; player 6 keeps 1650.
    EXPECT_EQ(Get("/php/get_leaders.php?cnt=2&"),
              R"({"leaderBoardContents":[{"uid":11,"r":1700},{"uid":6,"r":1650}]})");
}

TEST_P(ServerTest, LeaderboardHoldsAtMostOneHundredEntries) {
    // Ratings run from 1001 to 1105 without ties, five players more than the board holds.
    for (int uid = 1; uid <= 105; ++uid)
        ASSERT_EQ(Save(std::to_string(uid), {.stats = StatsWithRating(1000 + uid)})->status, 200);
    const auto board = DravikModel::Json::parse(Get("/php/get_leaders.php?cnt=500&"));
    const auto& entries = board["leaderBoardContents"];
    ASSERT_EQ(entries.size(), 100u);
    // The best hundred are the ratings 1105 down to 1006, so uids 1 to 5 fall off the end.
    EXPECT_EQ(entries.front()["uid"], 105);
    EXPECT_EQ(entries.back()["uid"], 6);
    // Leading zeros do not change the count, however many there are.
    EXPECT_EQ(DravikModel::Json::parse(
                  Get("/php/get_leaders.php?cnt=00000000000000000000007&"))["leaderBoardContents"]
                  .size(),
              7u);
    // This count does not fit a 64-bit integer; it is cut to the limit, neither refused nor
    // wrapped round.
    EXPECT_EQ(DravikModel::Json::parse(
                  Get("/php/get_leaders.php?cnt=99999999999999999999999&"))["leaderBoardContents"]
                  .size(),
              100u);
}

TEST_P(ServerTest, MalformedLeaderboardRequestsAreRefused) {
    // One rating is stored, so an empty list below comes from the refusal and not from an empty
    // board.
    ASSERT_EQ(Save("5", {.stats = StatsWithRating(1400)})->status, 200);
    for (const char* target :
         {"/php/get_leaders.php", "/php/get_leaders.php?cnt=&", "/php/get_leaders.php?cnt=-1&",
          "/php/get_leaders.php?cnt=ten&", "/php/get_leaders.php?cnt=5%20OR%201%3D1&",
          "/php/get_leaders.php?cnt=5&cnt=6&"})
        EXPECT_EQ(Get(target, 400), R"({"leaderBoardContents":[]})") << target;
}

}  // namespace
}  // namespace DravikServerTest
