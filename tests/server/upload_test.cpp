#include <gtest/gtest.h>

#include "api/save_upload.h"
#include "settings/server_settings.h"

namespace DravikServer {
namespace {

// Expected values made with a stock MD5 and Base64 tool over the joined texts and the salt.
TEST(UploadHash, CoversTheSentTextsInFormOrderThenTheSalt) {
    PlayerUpload statsOnly;
    statsOnly.stats = R"({"status":"ok","st":[],"pr":1500})";
    EXPECT_EQ(UploadHash(statsOnly, DEFAULT_SALT), "lNY/NwpxWqiaK00A75e3Zg==");

    PlayerUpload three;
    three.stats = R"({"status":"ok","st":[],"pr":1400})";
    three.history = R"({"gh":[]})";
    three.gdata = R"({"langID":10})";
    EXPECT_EQ(UploadHash(three, "test-salt-12"), "yU8qXxXI2jHGSAivW3Pk0g==");

    EXPECT_EQ(UploadHash(PlayerUpload{}, "test-salt-12"), "bOBHH7x5M2pNTcmD9qC6DQ==");
}

TEST(CheckUpload, TakesTheRatingFromTheStatistics) {
    // The grandmaster's entry (level 4) is one more entry to keep, like the four before it.
    const std::string stats = R"({"status":"ok","st":[{"l":2,"c":4},{"l":4,"c":2,"lc":2}],"pr":1623})";
    PlayerUpload sent;
    sent.stats = stats;
    const auto checked =
        CheckUpload({{"uid", "00031"}, {"stats", stats}, {"hash", UploadHash(sent, "s")}}, "s");
    ASSERT_TRUE(checked.ok()) << checked.reason;
    EXPECT_EQ(checked.uid, 31);
    EXPECT_EQ(checked.upload.rating, 1623);
    EXPECT_EQ(checked.upload.stats, stats);
    EXPECT_FALSE(checked.upload.gdata.has_value());
}

}  // namespace
}  // namespace DravikServer
