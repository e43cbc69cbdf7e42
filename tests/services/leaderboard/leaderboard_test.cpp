// The leaderboard: the board's rows and the social networks' merges, the manager's load against a
// local game server and the host page's user lookup, and the photos' cache.
#include <gtest/gtest.h>

#include "engine/base/time.h"
#include "services/leaderboard/leaderboard_fixture.h"
#include "services/leaderboard/leaderboard_manager.h"

namespace DravikGame {
namespace {

using DravikTest::LeaderboardTest;

// Builds a board as the server would send it, with the entries in place but no rows made from them
// yet.
LeaderBoardContainer Board(std::vector<LeaderBoardUserInfo> entries) {
    LeaderBoardContainer board;
    board.leaderBoardContents = std::move(entries);
    return board;
}

TEST(LeaderBoardContainerTest, RowsFollowTheServersOrderAndTheLookupListsTheirIds) {
    LeaderBoardContainer board = Board({{5, 1700}, {7, 1600}, {5, 1500}});
    // The ids come in board order inside quotation marks, and a player listed twice is asked for
    // twice.
    EXPECT_EQ(board.UpdateItemsFromBoardContents(), "\"5,7,5\"");
    ASSERT_EQ(board.leaderBoardItems.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Places count from 1, while the rows are indexed from 0.
        EXPECT_EQ(board.leaderBoardItems[i].place, i + 1);
        EXPECT_EQ(board.leaderBoardItems[i].uid, board.leaderBoardContents[i].uid);
        EXPECT_EQ(board.leaderBoardItems[i].rating, board.leaderBoardContents[i].r);
    }
    // Making the rows is not enough: the board counts as loaded only once the network's profiles
    // are merged in.
    EXPECT_FALSE(board.IsLoaded);
    EXPECT_EQ(Board({}).UpdateItemsFromBoardContents(), "\"\"");

    const auto parsed = DravikModel::FromJson<LeaderBoardContainer>(
        R"({"leaderBoardContents":[{"uid":9007199254740993,"r":1450}]})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // This id is 2^53 + 1, which a double cannot hold; read through one, it would come out as
    // 9007199254740992.
    EXPECT_EQ(parsed.value->leaderBoardContents[0].UserID(), 9007199254740993);
}

// Player 5 holds rows 0 and 2, so the last row shows how the two merges differ: VK fills both, OK
// stops at the first match.
TEST(LeaderBoardContainerTest, AVKProfileFillsEveryRowOfItsIdAnOKProfileOnlyTheFirst) {
    for (const bool vk : {true, false}) {
        SCOPED_TRACE(vk ? "VK" : "OK");
        LeaderBoardContainer board = Board({{5, 1700}, {7, 1600}, {5, 1500}});
        board.UpdateItemsFromBoardContents();
        if (vk) {
            DravikModel::VKUsersInfoContainer users;
            users.response.emplace_back();
            users.response[0].id = 5;
            users.response[0].first_name = "Ann";
            users.response[0].last_name = "Lee";
            users.response[0].photo_100 = "p5.png";
            board.UpdateItemsFromVKInfo(users);
        } else {
            DravikModel::OKUsersInfoContainer users;
            users.response.emplace_back();
            // OK sends ids as strings and VK as numbers, yet both must match the numeric uid of a
            // row.
            users.response[0].uid = "5";
            users.response[0].first_name = "Ann";
            users.response[0].last_name = "Lee";
            users.response[0].pic128x128 = "p5.png";
            board.UpdateItemsFromOKInfo(users);
        }
        EXPECT_TRUE(board.IsLoaded);
        EXPECT_EQ(board.leaderBoardItems[0].name, "Ann");
        EXPECT_EQ(board.leaderBoardItems[0].imageLink, "p5.png");
        EXPECT_EQ(board.leaderBoardItems[1].name, "") << "another player";
        // The third row belongs to player 5 again and gets the name from VK only.
        EXPECT_EQ(board.leaderBoardItems[2].lastName, vk ? "Lee" : "");
    }
}

TEST_F(LeaderboardTest, ABoardIsCompleteOnceTheHostPageSentThePlayersNames) {
    StartManagerIn(true);
    server.SetReply("/php/get_leaders.php",
                    {200, R"({"leaderBoardContents":[{"uid":5,"r":1700},{"uid":7,"r":1600}]})"});
    Manager().LoadData();
    // The lookup goes out only after the server's answer has been read, so the test waits for the
    // call before it looks at its arguments.
    RunUntil([&] { return LastCall("CallVKApiCall") != nullptr; });
    EXPECT_EQ(server.Requests().back().query, "cnt=50&sfx=1");
    const auto* lookup = LastCall("CallVKApiCall");
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->arguments, (std::vector<std::string>{"users.get", "user_ids=\"5,7\"&fields=photo_100",
                                                           "LeaderboardManager", "OnUsersGot", ""}));
    // Time passes without an answer from the host page, to show that the server's board alone does
    // not finish the load.
    Seconds(0.3f);
    EXPECT_TRUE(outcomes.empty()) << "the names have not come";

    Engine::HostPage::Current().Post(
        {"LeaderboardManager", "OnUsersGot",
         R"({"additParam":"","data":{"response":[{"id":7,"first_name":"Bo"}]}})"});
    // The answer names player 7 only, and that is enough: the load finishes although player 5
    // stays without a name.
    RunUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(Manager().IsAllLoaded);
    // Player 7 is second on the board, hence row 1.
    EXPECT_EQ(Manager().LoadedContainer->leaderBoardItems[1].name, "Bo");
}

TEST_F(LeaderboardTest, AnOKBoardAsksForTheNamesWithItsOwnCall) {
    StartManagerIn(false);
    server.SetReply("/php/get_leaders.php", {200, R"({"leaderBoardContents":[{"uid":5,"r":1700}]})"});
    Manager().LoadData();
    RunUntil([&] { return LastCall("CallOKApiCall") != nullptr; });
    const auto* lookup = LastCall("CallOKApiCall");
    ASSERT_NE(lookup, nullptr);
    // OK takes the method and its parameters as one string, where VK gets the method name as an
    // argument of its own.
    EXPECT_EQ(lookup->arguments[0], "method=users.getInfo&uids=\"5\"&fields=first_name,last_name,pic128x128");
    Engine::HostPage::Current().Post({"LeaderboardManager", "OnUsersGot",
                                      R"({"idx":0,"data":{"response":[{"uid":"5","pic128x128":"x"}]}})"});
    RunUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(Manager().LoadedContainer->leaderBoardItems[0].imageLink, "x");
}

// Four loads in a row on one manager, so each also shows that the load before it, failed or not,
// does not block the next.
TEST_F(LeaderboardTest, EveryLoadEndsFailedMalformedSilentOrEmpty) {
    StartManagerIn(true);
    server.SetReply("/php/get_leaders.php", {500, ""});
    Manager().LoadData();
    RunUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(log.Count("ERR -> "), 1);

    outcomes.clear();
    server.SetReply("/php/get_leaders.php", {200, R"({"leaderBoardContents":[{"uid":"five"}]})"});
    Manager().LoadData();
    // Waits for the log line and then half a second more, so that a second outcome for the same
    // load would be caught.
    RunUntil([&] { return log.Count("The leaderboard could not be read: ") > 0; });
    Seconds(0.5f);
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "a malformed board is a failed one";
    EXPECT_EQ(Manager().LoadedContainer, nullptr);
    EXPECT_EQ(log.Count("The leaderboard could not be read: "), 1);
    // A board that could not be read must not lead to a lookup. It also means that the wait for a
    // call in the next load cannot be met by an old one.
    EXPECT_EQ(LastCall("CallVKApiCall"), nullptr);

    // The network never answers the lookup of the players' names.
    outcomes.clear();
    server.SetReply("/php/get_leaders.php", {200, R"({"leaderBoardContents":[{"uid":5,"r":1700}]})"});
    Manager().LoadData();
    // The time of the request, from which the wait below is counted.
    const float asked = Engine::Time::time;
    RunUntil([&] { return LastCall("CallVKApiCall") != nullptr; });
    // Runs to half a second before the timeout, whatever the lookup has already used up: if that
    // took 0.2 seconds, the wait is LOAD_TIMEOUT - 0.7.
    Seconds(asked + LeaderboardManager::LOAD_TIMEOUT - 0.5f - Engine::Time::time);
    EXPECT_TRUE(outcomes.empty()) << "still waiting";
    // One more second ends half a second past the timeout, and the load is reported as failed.
    Seconds(1.0f);
    EXPECT_EQ(outcomes, std::vector<bool>{false});

    outcomes.clear();
    server.SetReply("/php/get_leaders.php", {200, R"({"leaderBoardContents":[]})"});
    Manager().LoadData();
    RunUntil([&] { return !outcomes.empty(); });
    // Without players there are no names to ask for, so the load succeeds although the host page
    // sends nothing.
    EXPECT_EQ(outcomes, std::vector<bool>{true}) << "an empty board is loaded at once";
    EXPECT_TRUE(Manager().LoadedContainer->leaderBoardItems.empty());
}

TEST_F(LeaderboardTest, TheFirstPhotoOfAPlayerStays) {
    StartManagerIn(true);
    const auto first = Engine::Sprite::Create("a", Engine::Bitmap(1, 1));
    Manager().SetPhoto(5, first);
    // A second photo for the same player is not an error: it is dropped with a log line, and the
    // first one remains.
    Manager().SetPhoto(5, Engine::Sprite::Create("b", Engine::Bitmap(1, 1)));
    EXPECT_EQ(Manager().GetPhoto(5), first);
    EXPECT_EQ(log.Count("Photo with this key already loaded!"), 1);
    // A player whose photo was not set is reported as not loaded.
    EXPECT_FALSE(Manager().IsImageLoaded(6));
}

}  // namespace
}  // namespace DravikGame
