// The leaderboard window's rows: the networks' stand-in pictures, photos downloaded from a local
// server into the manager's cache, failed and broken downloads, and the player's page.
#include <gtest/gtest.h>

#include "engine/platform/picture/picture_codec.h"
#include "services/leaderboard/leaderboard_fixture.h"
#include "ui/windows/leaderboard/leaderboard_list_item.h"

namespace DravikGame {
namespace {

using DravikTest::TestHttpServer;

// Rows of the leaderboard, each with its own icons, showing photos from the local server.
class LeaderboardRowTest : public DravikTest::LeaderboardTest {
protected:
    // The icons and the image are assigned before Init, which leaves the loading icon on show; the
    // picture itself is not sought until SetVisible(true). Rows made with the default uid 5 stand
    // for the same player, which is how the tests below check what a later row finds in the
    // manager.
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
    // The name given here is what Shown reads back. The 2x2 size differs from the 3x3 picture of
    // Png, so a width of 3 proves that a photo is on show and not an icon.
    static Engine::SpriteRef Icon(const std::string& name) {
        return Engine::Sprite::Create(name, Engine::Bitmap(2, 2));
    }
    // Reads the sprite without a null check, so call it after Row, when Init has already set the
    // loading icon.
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
    // Each case gets its own player, 11, 12 and 13, because the manager keeps photos by uid and a
    // repeated one could bring back the icon of the case before.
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
    // A second call during the download must not start another; the count of 1 below would become
    // 2.
    row.SetVisible(true);  // while the download runs
    RunUntil([&] { return row.isTextureLoaded; });
    EXPECT_EQ(server.Count("/p5.png"), 1);
    EXPECT_EQ(row.photoImage->sprite->width(), 3);

    // A new row for the same player 5. It is loaded right after SetVisible, with no RunUntil, and
    // holds the very same sprite, so the picture came from the manager's cache.
    LeaderboardListItem& again = Row(server.Url("/p5.png"));
    again.SetVisible(true);
    EXPECT_TRUE(again.isTextureLoaded);
    EXPECT_EQ(again.photoImage->sprite, row.photoImage->sprite);
    EXPECT_EQ(server.Count("/p5.png"), 1);
}

// The parameter is passed to StartManagerIn: true runs the test for VK, false for OK.
class FailedDownloadsTest : public LeaderboardRowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedDownloadsTest, ThreeLeaveTheNetworksIconForThePlayer) {
    const bool vk = GetParam();
    StartManagerIn(vk);
    LeaderboardListItem& row = Row(TestHttpServer::RefusedUrl("/p5.png"));
    // Hiding and showing the row again starts one more try. After the first and second failures
    // the row still counts as not loaded; the third one settles it with the network's icon and
    // sets isTextureLoaded.
    for (int attempt = 1; attempt <= LeaderboardListItem::DOWNLOAD_ATTEMPTS; ++attempt) {
        row.SetVisible(false);
        row.SetVisible(true);
        // The failure has to arrive before the next round, since showing a row that is still
        // loading starts nothing and the attempt number would fall behind.
        RunUntil([&] { return !row.isLoading; });
        EXPECT_EQ(row.attempt, attempt);
        EXPECT_EQ(row.isTextureLoaded, attempt == LeaderboardListItem::DOWNLOAD_ATTEMPTS);
    }
    EXPECT_EQ(Shown(row), vk ? "camera" : "empty");
    EXPECT_EQ(log.Count("Attempt: 3 5"), 1);

    // Another row for player 5 gets the icon at once, because the manager kept it as that player's
    // picture after the last failure.
    LeaderboardListItem& later = Row(TestHttpServer::RefusedUrl("/p5.png"));
    later.SetVisible(true);
    EXPECT_EQ(Shown(later), vk ? "camera" : "empty");
    EXPECT_EQ(later.attempt, 0) << "no download";
}

// The suffix makes the two runs readable in the test list, ending in VK and OK instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Networks, FailedDownloadsTest, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "VK" : "OK"; });

TEST_F(LeaderboardRowTest, AnAnswerThatIsNoPictureIsLoggedAndNotTriedAgain) {
    StartManagerIn(true);
    server.SetReply("/p5.png", {200, "<html>", "text/html"});
    LeaderboardListItem& row = Row(server.Url("/p5.png"));
    row.SetVisible(true);
    RunUntil([&] { return log.Count("UNKNOWND ERR: 5") > 0; });
    EXPECT_EQ(log.Count("p5.png"), 0) << "a photo's address is never logged";
    row.SetVisible(false);
    row.SetVisible(true);
    // A request that should not happen cannot be waited for, so the test lets some time pass in
    // which a second one would reach the server.
    Seconds(0.2f);
    EXPECT_EQ(server.Count("/p5.png"), 1);
    // Unlike three failed downloads, a broken picture brings no network icon: the row stays
    // unloaded with its loading icon.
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
    // One row serves all the cases, which shows that the network flags are read at the click and
    // not when the row is set up.
    StartManagerIn(true);
    LeaderboardListItem& row = Row("p5.png");
    for (const Case& c : cases) {
        GData::isVK = c.vk;
        GData::isOK = c.ok;
        // Without this the last case, which opens nothing, would find the call left by the case
        // before it.
        page->calls.clear();
        row.OnAvatarClick();
        const auto* call = LastCall("OpenURLInNewTab");
        EXPECT_EQ(call ? call->arguments.at(0) : "", c.opened);
    }
}

}  // namespace
}  // namespace DravikGame
