// The leaderboard: the board's rows and the social networks' merges, the manager's load against a
// local game server and the host page's user lookup, and the rows' photos with their cache.
#include <gtest/gtest.h>

#include "engine/platform/picture/picture_codec.h"
#include "services/leaderboard/leaderboard_list_item.h"
#include "services/leaderboard/leaderboard_manager.h"
#include "services/social/bridge_fixture.h"

namespace DravikGame {
namespace {

using DravikTest::TestHttpServer;

LeaderBoardContainer Board(std::vector<LeaderBoardUserInfo> entries) {
    LeaderBoardContainer board;
    board.leaderBoardContents = std::move(entries);
    return board;
}

TEST(LeaderBoardContainerTest, RowsFollowTheServersOrderAndTheLookupListsTheirIds) {
    LeaderBoardContainer board = Board({{5, 1700}, {7, 1600}, {5, 1500}});
    EXPECT_EQ(board.UpdateItemsFromBoardContents(), "\"5,7,5\"");
    ASSERT_EQ(board.leaderBoardItems.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(board.leaderBoardItems[i].place, i + 1);
        EXPECT_EQ(board.leaderBoardItems[i].uid, board.leaderBoardContents[i].uid);
        EXPECT_EQ(board.leaderBoardItems[i].rating, board.leaderBoardContents[i].r);
    }
    EXPECT_FALSE(board.IsLoaded);
    EXPECT_EQ(Board({}).UpdateItemsFromBoardContents(), "\"\"");

    const auto parsed = DravikModel::FromJson<LeaderBoardContainer>(
        R"({"leaderBoardContents":[{"uid":9007199254740993,"r":1450}]})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value->leaderBoardContents[0].UserID(), 9007199254740993);
}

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
        EXPECT_EQ(board.leaderBoardItems[2].lastName, vk ? "Lee" : "");
    }
}

// A manager in the game screen of a social network, with the host page answering its lookups.
class LeaderboardTest : public DravikTest::BridgeTest {
protected:
    LeaderboardTest() { LeaderboardManager::ResetStatics(); }
    ~LeaderboardTest() override { LeaderboardManager::ResetStatics(); }

    void StartManagerIn(bool vk) {
        StartIn(vk);
        page->answers["CallVKApiCall"] = page->answers["CallOKApiCall"] = "";
        world.CreateObject(LeaderboardManager::OBJECT_NAME).AddComponent<LeaderboardManager>();
        Manager().AllIsLoadedCallback = [this](bool loaded) { outcomes.push_back(loaded); };
    }
    LeaderboardManager& Manager() { return *LeaderboardManager::Instance(); }
    const DravikTest::RecordingHostPage::PageCall* LastCall(const std::string& function) const {
        for (auto call = page->calls.rbegin(); call != page->calls.rend(); ++call)
            if (call->function == function) return &*call;
        return nullptr;
    }

    std::vector<bool> outcomes;
};

TEST_F(LeaderboardTest, ABoardIsCompleteOnceTheHostPageSentThePlayersNames) {
    StartManagerIn(true);
    server.SetReply("/php/get_leaders.php",
                    {200, R"({"leaderBoardContents":[{"uid":5,"r":1700},{"uid":7,"r":1600}]})"});
    Manager().LoadData();
    RunUntil([&] { return LastCall("CallVKApiCall") != nullptr; });
    EXPECT_EQ(server.Requests().back().query, "cnt=50&sfx=1");
    const auto* lookup = LastCall("CallVKApiCall");
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->arguments, (std::vector<std::string>{"users.get", "user_ids=\"5,7\"&fields=photo_100",
                                                           "LeaderboardManager", "OnUsersGot", ""}));
    Seconds(0.3f);
    EXPECT_TRUE(outcomes.empty()) << "the names have not come";

    Engine::HostPage::Current().Post(
        {"LeaderboardManager", "OnUsersGot",
         R"({"additParam":"","data":{"response":[{"id":7,"first_name":"Bo"}]}})"});
    RunUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(Manager().IsAllLoaded);
    EXPECT_EQ(Manager().LoadedContainer->leaderBoardItems[1].name, "Bo");
}

TEST_F(LeaderboardTest, AnOKBoardAsksForTheNamesWithItsOwnCall) {
    StartManagerIn(false);
    server.SetReply("/php/get_leaders.php", {200, R"({"leaderBoardContents":[{"uid":5,"r":1700}]})"});
    Manager().LoadData();
    RunUntil([&] { return LastCall("CallOKApiCall") != nullptr; });
    const auto* lookup = LastCall("CallOKApiCall");
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->arguments[0], "method=users.getInfo&uids=\"5\"&fields=first_name,last_name,pic128x128");
    Engine::HostPage::Current().Post({"LeaderboardManager", "OnUsersGot",
                                      R"({"idx":0,"data":{"response":[{"uid":"5","pic128x128":"x"}]}})"});
    RunUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(Manager().LoadedContainer->leaderBoardItems[0].imageLink, "x");
}

TEST_F(LeaderboardTest, AFailedBoardReportsFalseAndAMalformedOneKeepsTheCheckWaiting) {
    StartManagerIn(true);
    server.SetReply("/php/get_leaders.php", {500, ""});
    Manager().LoadData();
    RunUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(log.Count("ERR -> "), 1);

    outcomes.clear();
    server.SetReply("/php/get_leaders.php", {200, R"({"leaderBoardContents":[{"uid":"five"}]})"});
    Manager().LoadData();
    RunUntil([&] { return log.Count("The leaderboard could not be read: ") > 0; });
    Seconds(0.5f);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(Manager().LoadedContainer, nullptr);
    EXPECT_EQ(log.Count("The leaderboard could not be read: "), 1);
    EXPECT_EQ(LastCall("CallVKApiCall"), nullptr);
}

TEST_F(LeaderboardTest, TheFirstPhotoOfAPlayerStays) {
    StartManagerIn(true);
    const auto first = Engine::Sprite::Create("a", Engine::Bitmap(1, 1));
    Manager().SetPhoto(5, first);
    Manager().SetPhoto(5, Engine::Sprite::Create("b", Engine::Bitmap(1, 1)));
    EXPECT_EQ(Manager().GetPhoto(5), first);
    EXPECT_EQ(log.Count("Photo with this key already loaded!"), 1);
    EXPECT_FALSE(Manager().IsImageLoaded(6));
}

// Rows of the leaderboard, each with its own icons, showing photos from the local server.
class LeaderboardRowTest : public LeaderboardTest {
protected:
    LeaderboardListItem& Row(const std::string& imageLink, std::int64_t uid = 5) {
        auto& row = world.CreateObject("Row").AddComponent<LeaderboardListItem>();
        row.photoImage = &row.gameObject().AddComponent<Engine::Image>();
        row.vkDeletedIcon = Icon("deleted");
        row.vkCameraIcon = Icon("camera");
        row.okEmptyIcon = Icon("empty");
        row.loadingIcon = Icon("loading");
        row.Init({1, imageLink, "Ann", "Lee", uid, 1700});
        return row;
    }
    static Engine::SpriteRef Icon(const std::string& name) {
        return Engine::Sprite::Create(name, Engine::Bitmap(2, 2));
    }
    static std::string Shown(const LeaderboardListItem& row) { return row.photoImage->sprite->name; }
    static std::string Png() {
        const auto bytes = Engine::EncodePng(Engine::Bitmap(3, 3));
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(LeaderboardRowTest, AStandInAddressShowsItsIconWithoutADownload) {
    StartManagerIn(true);
    struct Case {
        std::string link;
        std::string icon;
    };
    const Case cases[] = {{"https://x/images/deactivated_100.png", "deleted"},
                          {"https://x/images/camera_100.png", "camera"},
                          {"https://x/res/stub_128x128.gif", "empty"}};
    std::int64_t uid = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        LeaderboardListItem& row = Row(c.link, ++uid);
        EXPECT_EQ(Shown(row), "loading");
        row.SetVisible(true);
        EXPECT_EQ(Shown(row), c.icon);
        EXPECT_TRUE(row.isTextureLoaded);
        EXPECT_EQ(Manager().GetPhoto(uid)->name, c.icon);
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LeaderboardRowTest, ADownloadedPhotoIsCachedAndALaterRowShowsItWithoutAsking) {
    StartManagerIn(true);
    server.SetReply("/p5.png", {200, Png(), "image/png"});
    LeaderboardListItem& row = Row(server.Url("/p5.png"));
    row.SetVisible(true);
    row.SetVisible(true);  // while the download runs
    RunUntil([&] { return row.isTextureLoaded; });
    EXPECT_EQ(server.Count("/p5.png"), 1);
    EXPECT_EQ(row.photoImage->sprite->width(), 3);

    LeaderboardListItem& again = Row(server.Url("/p5.png"));
    again.SetVisible(true);
    EXPECT_TRUE(again.isTextureLoaded);
    EXPECT_EQ(again.photoImage->sprite, row.photoImage->sprite);
    EXPECT_EQ(server.Count("/p5.png"), 1);
}

class FailedDownloadsTest : public LeaderboardRowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedDownloadsTest, ThreeLeaveTheNetworksIconForThePlayer) {
    const bool vk = GetParam();
    StartManagerIn(vk);
    LeaderboardListItem& row = Row(TestHttpServer::RefusedUrl("/p5.png"));
    for (int attempt = 1; attempt <= LeaderboardListItem::DOWNLOAD_ATTEMPTS; ++attempt) {
        row.SetVisible(false);
        row.SetVisible(true);
        RunUntil([&] { return !row.isLoading; });
        EXPECT_EQ(row.attempt, attempt);
        EXPECT_EQ(row.isTextureLoaded, attempt == LeaderboardListItem::DOWNLOAD_ATTEMPTS);
    }
    EXPECT_EQ(Shown(row), vk ? "camera" : "empty");
    EXPECT_EQ(log.Count("Attempt: 3 5"), 1);

    LeaderboardListItem& later = Row(TestHttpServer::RefusedUrl("/p5.png"));
    later.SetVisible(true);
    EXPECT_EQ(Shown(later), vk ? "camera" : "empty");
    EXPECT_EQ(later.attempt, 0) << "no download";
}

INSTANTIATE_TEST_SUITE_P(Networks, FailedDownloadsTest, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "VK" : "OK"; });

TEST_F(LeaderboardRowTest, AnAnswerThatIsNoPictureIsLoggedAndNotTriedAgain) {
    StartManagerIn(true);
    server.SetReply("/p5.png", {200, "<html>", "text/html"});
    LeaderboardListItem& row = Row(server.Url("/p5.png"));
    row.SetVisible(true);
    RunUntil([&] { return log.Count("UNKNOWND ERR: 5 ") > 0; });
    row.SetVisible(false);
    row.SetVisible(true);
    Seconds(0.2f);
    EXPECT_EQ(server.Count("/p5.png"), 1);
    EXPECT_FALSE(row.isTextureLoaded);
    EXPECT_EQ(Shown(row), "loading");
}

TEST_F(LeaderboardRowTest, ThePhotoOpensThePlayersPageOnlyInsideASocialNetwork) {
    page->answers["OpenURLInNewTab"] = "";
    struct Case {
        bool vk, ok;
        std::string opened;
    };
    const Case cases[] = {
        {true, false, "//vk.com/id5"}, {false, true, "//ok.ru/profile/5"}, {false, false, ""}};
    StartManagerIn(true);
    LeaderboardListItem& row = Row("p5.png");
    for (const Case& c : cases) {
        GData::isVK = c.vk;
        GData::isOK = c.ok;
        page->calls.clear();
        row.OnAvatarClick();
        const auto* call = LastCall("OpenURLInNewTab");
        EXPECT_EQ(call ? call->arguments.at(0) : "", c.opened);
    }
}

}  // namespace
}  // namespace DravikGame
