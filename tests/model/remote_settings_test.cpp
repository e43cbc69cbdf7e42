/*
 * Follows remote settings from a published JSON document to the values the game plays with. Init
 * connects the manager to a data object and a config source and fetches once; a good answer is
 * staged in the New fields and marked by NeedUpdate, and the next load makes it active. The
 * manager is static, so Init and DeInit have to be paired around each data object. The tests cover
 * that path, failed and repeated fetches, the choice of keys by platform and the end of listening.
 */
#include <gtest/gtest.h>

#include "engine/standins/remote_config/file_remote_config.h"
#include "gdata_fixture.h"
#include "model/data/remote_settings_manager.h"
#include "model/data/remote_settings_update.h"

using DravikGame::GData;
using DravikGame::RemoteSettingsManager;
using namespace DravikModel;

namespace {

class RemoteSettings : public DravikTest::GDataTest {
protected:
    RemoteSettings() : config(Root() / "remote_config.json") {}
    // This body runs before the members are destroyed, so the manager lets go of config while it
    // still exists, even when a test stops early.
    ~RemoteSettings() override { RemoteSettingsManager::DeInit(); }

    // Replaces the document that config reads. The new content has no effect until the next fetch,
    // so it has to come before Init or FetchNow.
    void Publish(const std::string& json) const { Write("remote_config.json", json); }

    Engine::FileRemoteConfig config;
};

}  // namespace

TEST_F(RemoteSettings, FetchedValuesBecomeActiveAtTheNextStart) {
    Publish(R"({"HardRandValue": 0.9, "AdsDelay": 240, "AdsAfterLevelType": "rewarded"})");
    auto first = Loaded();
    RemoteSettingsManager::Init(*first, &config);
    EXPECT_TRUE(first->RemoteSettings()->NeedUpdate);
    EXPECT_FLOAT_EQ(first->RemoteSettings()->NewHardRandValue, 0.9f);
    first->CurrGameSettings()->DiffLevel = DifficultyLevel::HARD;
    // Works the multiplier out again while 0.9 is already staged, to show that staged values are
    // not used yet.
    first->UpdateDifficulty();
    EXPECT_FLOAT_EQ(first->CurrGameSettings()->GoodStepMultiplier, 0.94f) << "this run keeps its tuning";
    EXPECT_TRUE(log.Contains("RemoteSettingsUpdated CALLED!"));
    RemoteSettingsManager::DeInit();

    // There is no Init for this run, so 0.9 and 240 come from loading and not from another fetch.
    auto second = Loaded();
    second->CurrGameSettings()->DiffLevel = DifficultyLevel::HARD;
    second->UpdateDifficulty();
    EXPECT_FLOAT_EQ(second->CurrGameSettings()->GoodStepMultiplier, 0.9f);
    EXPECT_EQ(second->RemoteSettings()->AdsDelay, 240);
    EXPECT_EQ(second->RemoteSettings()->AdsType, "rewarded");
    EXPECT_FALSE(second->RemoteSettings()->NeedUpdate);
    EXPECT_TRUE(log.Contains("Values: True 3 0.82 0.88 0.9 1 10 True 240 rewarded 10"));
}

TEST_F(RemoteSettings, AFailedFetchChangesNothing) {
    auto data = Loaded();
    const std::string saved = Read("save.dat");
    RemoteSettingsManager::Init(*data, &config);  // no document: 404
    EXPECT_FALSE(data->RemoteSettings()->NeedUpdate);
    EXPECT_EQ(Read("save.dat"), saved);

    // The first call has a code of 200 but a false flag, the second has true flags but a code of
    // 304. Either is enough to stage nothing.
    RemoteSettingsManager::RemoteSettingsDownloaded(false, true, 200);
    RemoteSettingsManager::RemoteSettingsDownloaded(true, true, 304);
    EXPECT_FALSE(data->RemoteSettings()->NeedUpdate) << "a cached or failed answer stages nothing";
}

TEST_F(RemoteSettings, TheLastFetchWinsAndMissingKeysKeepTheActiveValues) {
    auto data = Loaded();
    // Sets an active value that differs from the 240 about to be published, so the check below can
    // tell where the value came from.
    data->RemoteSettings()->AdsDelay = 200;
    Publish(R"({"AdsDelay": 240, "RunPerPromo": 4})");
    RemoteSettingsManager::Init(*data, &config);
    // The first answer staged 240 and 4. This one has no AdsDelay, so staging starts again from
    // the active 200 and does not keep the 240.
    Publish(R"({"RunPerPromo": 6})");
    config.FetchNow();

    const auto& rs = *data->RemoteSettings();
    EXPECT_EQ(rs.NewRunPerPromo, 6);
    EXPECT_EQ(rs.NewAdsDelay, 200) << "a key the server no longer has falls back to the active value";
    EXPECT_EQ(rs.NewRemindRating, 3);
    EXPECT_FLOAT_EQ(rs.NewEasyRandValue, 0.82f);
    EXPECT_TRUE(rs.NeedUpdate);

    // Works on a copy. The second call finds nothing left to apply, which shows as a single
    // "Values: " line in the log.
    GameRemoteSettings applied = rs;
    UpdateFromRemoteSettings(applied);
    UpdateFromRemoteSettings(applied);
    EXPECT_EQ(log.Count("Values: "), 1) << "staged values are applied once";
    EXPECT_EQ(applied.RunPerPromo, 6);
}

TEST_F(RemoteSettings, RateKeysFollowThePlatform) {
    // The values differ between the platforms, so that a wrong choice of keys shows. The plain
    // keys are both false, and the last case still expects true for both.
    Publish(R"({"RateAppEnabled": false, "OtherRateAppEnabled": false,
                "RateAppEnabledVK": false, "OtherRateAppEnabledVK": true,
                "RateAppEnabledOK": true, "OtherRateAppEnabledOK": false})");
    struct Case {
        bool mobile, vk, ok;
        bool rate, otherRate;
    };
    const Case cases[] = {
        {true, true, false, false, false},  // the phone app reads the plain keys, whatever the web flags say
        {false, true, false, false, true},
        {false, false, true, true, false},
        {false, false, false, true, true},  // plain web reads no rate key: the active values stay
    };
    for (const auto& c : cases) {
        device->SetMobilePlatform(c.mobile);
        // These flags are static and outlive each pass, so every case sets both before its data is
        // made.
        GData::isVK = c.vk;
        GData::isOK = c.ok;
        // New data for each case, so what one platform stages is not there for the next.
        GData data(Engine::DataFolder(dir / "unused"), DravikGame::SaveStore::Access::ReadOnly);
        RemoteSettingsManager::Init(data, &config);
        EXPECT_EQ(data.RemoteSettings()->NewRateAppEnabled, c.rate) << c.mobile << c.vk << c.ok;
        EXPECT_EQ(data.RemoteSettings()->NewOtherAppRateEnable, c.otherRate) << c.mobile << c.vk << c.ok;
        // Disconnects before data goes out of scope at the end of the pass.
        RemoteSettingsManager::DeInit();
    }
}

TEST_F(RemoteSettings, DeInitStopsListening) {
    auto data = Loaded();
    RemoteSettingsManager::Init(*data, &config);
    RemoteSettingsManager::DeInit();
    Publish(R"({"AdsDelay": 5})");
    // The source still fetches, but the manager no longer hears of it.
    config.FetchNow();
    EXPECT_FALSE(data->RemoteSettings()->NeedUpdate);
    EXPECT_TRUE(config.OnUpdated.Empty());
    EXPECT_TRUE(config.OnFetchCompleted.Empty());

    // A null source is allowed: it is reported in the log and the game goes on without one.
    RemoteSettingsManager::Init(*data, nullptr);
    EXPECT_TRUE(log.Contains("No remote configuration service"));
}
