/*
 * Checks the names, platform suffixes and parameters of the events that the analytics manager
 * sends. A recording service stands in as the current one and writes into the fixture's `sent`,
 * which the tests compare with tables of expected events. The platform is read from the fake
 * device and two static flags in GData, so these must be set before a report is made.
 */
#include "model/data/analytics_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/data/gdata.h"
#include "support/fake_device.h"

using DravikGame::AnalyticsManager;
using DravikGame::GData;
using DravikModel::DifficultyLevel;
using Engine::AnalyticsParams;

namespace {

struct SentEvent {
    std::string name;
    // Empty when the event came through the overload without parameters, which is not the same as
    // an empty set of them.
    std::optional<AnalyticsParams> params;
};

class RecordingAnalytics : public Engine::AnalyticsService {
public:
    explicit RecordingAnalytics(std::vector<SentEvent>& sent) : sent_(sent) {}
    void SendEvent(const std::string& name) override { sent_.push_back({name, std::nullopt}); }
    void SendEvent(const std::string& name, const AnalyticsParams& params) override {
        sent_.push_back({name, params});
    }

private:
    // The list belongs to the fixture, so what was recorded can still be read after the service
    // has been replaced.
    std::vector<SentEvent>& sent_;
};

class Analytics : public ::testing::Test {
protected:
    Analytics() { Engine::AnalyticsService::SetCurrent(std::make_unique<RecordingAnalytics>(sent)); }
    ~Analytics() override {
        // Runs while `sent` still exists, so no service is left current with a reference to a list
        // that is gone.
        Engine::AnalyticsService::SetCurrent(nullptr);
        // The flags are static and would otherwise carry their platform into the next test.
        GData::isVK = GData::isOK = false;
    }

    std::vector<SentEvent> sent;
    DravikTest::ScopedFakeDevice device;
};

// Gives a braced list its type, so that a table row can put it straight into an optional.
AnalyticsParams Params(AnalyticsParams params) {
    return params;
}

}  // namespace

TEST_F(Analytics, EveryEventCarriesThePlatformSuffix) {
    struct Case {
        bool mobile, vk, ok;
        const char* name;
    };
    // The order of precedence shows in the first row: with both mobile and vk set the suffix is
    // still _android. With nothing set it falls back to _web.
    const Case cases[] = {{true, true, false, "game_opened_android"},
                          {false, true, false, "game_opened_vk"},
                          {false, false, true, "game_opened_ok"},
                          {false, false, false, "game_opened_web"}};
    for (const auto& c : cases) {
        // All three settings are written in every round, so none is left over from the case
        // before.
        device->SetMobilePlatform(c.mobile);
        GData::isVK = c.vk;
        GData::isOK = c.ok;
        AnalyticsManager::ReportAppOpened();
    }
    ASSERT_EQ(sent.size(), 4u);
    // Events are matched to cases by position, which the size check above makes valid: each case
    // sent one event, in order.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].name, cases[i].name);
        EXPECT_EQ(sent[i].params, std::nullopt) << "a bare event";
    }
}

TEST_F(Analytics, TheVocabulary) {
    struct Case {
        // Holds the call with its arguments, so the table can list reports of different
        // signatures; nothing is sent until the loop runs it.
        std::function<void()> report;
        std::string name;
        std::optional<AnalyticsParams> params;
    };
    // Parameter values can be strings or bools, so text is given as std::string; a plain literal
    // is a char pointer, which also converts to bool.
    const std::string master = "master";
    // The hint and cancel rows show how the count is turned into a flag: 0 gives isEmpty true and
    // 2 gives false.
    const Case cases[] = {
        {[] { AnalyticsManager::ReportGameStartVsAI(DifficultyLevel::MEDIUM, true); }, "game_start_ai",
         Params({{"difficulty", std::string("amateur")}, {"isFirst", true}})},
        {[] { AnalyticsManager::ReportGameStartVsHuman(false); }, "game_start_human",
         Params({{"isFirst", false}})},
        {[] { AnalyticsManager::ReportPlayAgainVsAI(DifficultyLevel::EASY, false); }, "game_play_again_ai",
         Params({{"difficulty", std::string("novice")}, {"isFirst", false}})},
        {[] { AnalyticsManager::ReportPlayAgainVsHuman(true); }, "game_play_again_human",
         Params({{"isFirst", true}})},
        {[] { AnalyticsManager::ReportHintClick(DifficultyLevel::MASTER, 0); }, "hint_click",
         Params({{"difficulty", master}, {"isEmpty", true}})},
        {[] { AnalyticsManager::ReportCancelClick(DifficultyLevel::HARD, 2); }, "cancel_click",
         Params({{"difficulty", std::string("experienced")}, {"isEmpty", false}})},
        {[] { AnalyticsManager::ReportRateType("Rate never"); }, "rate_type",
         Params({{"rate_type", std::string("Rate never")}})},
        {[] { AnalyticsManager::ReportShowStats(false); }, "show_stats", Params({{"myStats", false}})},
        {[] { AnalyticsManager::ReportShowLeaders(); }, "show_leaders", std::nullopt},
        {[] { AnalyticsManager::ReportShowShop(); }, "show_shop", std::nullopt},
        {[] { AnalyticsManager::ReportShowHistory(); }, "show_history", std::nullopt},
        {[] { AnalyticsManager::ReportSaveHistory(); }, "save_history", std::nullopt},
        {[] { AnalyticsManager::ReportSecondChance(static_cast<DifficultyLevel>(5)); }, "second_chance",
         Params({{"difficulty", std::string()}})},
        {[] { AnalyticsManager::ReportFreeHint(true); }, "free_hint", Params({{"success", true}})},
        {[] { AnalyticsManager::ReportFreeCancel(false); }, "free_cancel", Params({{"success", false}})},
        {[] { AnalyticsManager::ReportToSite(); }, "to_site", std::nullopt},
        {[] { AnalyticsManager::ReportDownloadPromo(); }, "download_promo", std::nullopt},
        {[] { AnalyticsManager::ReportDownloadPromoLater(); }, "download_promo_later", std::nullopt},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so a size of 1 shows that the report sent exactly one event.
        sent.clear();
        c.report();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // This test leaves the device and flags as the fixture set them up, which counts as
        // mobile, so all rows share one suffix.
        EXPECT_EQ(sent[0].name, c.name + "_android");
        EXPECT_EQ(sent[0].params, c.params) << c.name;
    }
}

TEST_F(Analytics, WithoutAServiceNothingHappens) {
    // Removes the recorder that the fixture installed; the report must then return quietly,
    // without a service to send to.
    Engine::AnalyticsService::SetCurrent(nullptr);
    AnalyticsManager::ReportHintClick(DifficultyLevel::EASY, 0);
    EXPECT_TRUE(sent.empty());
}
