// What the app does across its starts: the rate window on the due runs, the remote settings fetched
// at one start for the next, the promotion of another game from a list server every few games (with
// its picture kept for later starts, whatever else the list holds), and the reminder notification
// scheduled on the first start and again after it came due.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/game_scenario.h"
#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/settings/settings.h"
#include "engine/toolkit/localization/localization.h"
#include "services/promo/cross_promo_loader.h"
#include "support/fake_device.h"
#include "support/network/test_http_server.h"
#include "support/test_support.h"

using namespace DravikGame;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::system_clock;

namespace {

class AcrossStarts : public DravikTest::GameScenario {
protected:
    // The runs are counted from the very first.
    AcrossStarts() : GameScenario(Variant::Mobile, Start::FirstRun) { Settle(); }

    // The player leaves the app (which saves the data) and starts it again.
    void RestartApp() {
        Run("focus lost");
        Restart();
        Settle();
    }
    // The game screen is up, without the first run's tutorial; the texts in English whatever
    // language a first run takes.
    void Settle() {
        Load();
        Windows().HideWindow(WindowType::TUTORIAL);
        Engine::Localization::Current().SetCurrentLanguage("English");
    }
    // Black lines up four in the third column from the left; then the result window is closed.
    void PlayATwoPlayerGame() {
        StartTwoPlayers();
        Play({2, 3, 2, 3, 2, 3, 2});
        for (int frame = 0; frame < 300 && !IsOpen(WindowType::RES_HUMAN); ++frame)
            Run("frames 1");
        ASSERT_TRUE(IsOpen(WindowType::RES_HUMAN));
        // The promotion window, when it comes, opens a moment after the result window.
        Run("wait 0.1");
    }
};

TEST_F(AcrossStarts, TheRateWindowComesEveryThirdRunUntilThePlayerSaysNever) {
    ASSERT_TRUE(ready);
    ASSERT_EQ(Data().RemoteSettings()->RemindRating, 3);
    for (int run = 0; run <= 9; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(Data().RunCount, run);
        const bool due = run == 3 || run == 6;
        EXPECT_EQ(IsOpen(WindowType::RATE), due);
        if (run == 3) Run("press RATE/RateLater");
        if (run == 6) Run("press RATE/RateNever");
        EXPECT_FALSE(IsOpen(WindowType::RATE));
        RestartApp();
    }
}

// A server of the test's own, which settings of the app point at while the test runs.
class LocalServer : public AcrossStarts {
protected:
    ~LocalServer() override {
        // The app's connections go before the server, which would otherwise wait for them to time out.
        app.reset();
        for (const auto& [key, value] : restore_)
            Engine::Settings::Current().SetOverride(key, value);
    }
    // The setting names `pathAndQuery` on the server until the test ends; then `afterwards`.
    void PointAt(std::string_view key, const std::string& pathAndQuery, std::string afterwards) {
        Engine::Settings::Current().SetOverride(key, server.Url(pathAndQuery));
        restore_.emplace_back(key, std::move(afterwards));
    }
    // Runs frames until `done` holds: the server answers in real time, while the frames run as fast
    // as they can.
    void AwaitServer(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            Run("frames 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (!done() && std::chrono::steady_clock::now() < deadline);
        ASSERT_TRUE(done());
    }

    DravikTest::TestHttpServer server;

private:
    std::vector<std::pair<std::string, std::string>> restore_;
};

TEST_F(LocalServer, RemoteSettingsFetchedAtAStartRuleTheNextOne) {
    server.SetReply("/config", {200, R"({"RemindRating": 2, "AdsDelay": 7})"});
    PointAt(Engine::SettingKeys::RemoteConfigUrl, "/config", "");
    RestartApp();
    ASSERT_TRUE(ready);
    AwaitServer([this] { return server.Count("/config") > 0; });
    Run("wait 0.2");
    EXPECT_EQ(Data().RemoteSettings()->RemindRating, 3) << "staged for the next start";
    RestartApp();
    EXPECT_EQ(Data().RemoteSettings()->RemindRating, 2);
    EXPECT_EQ(Data().RemoteSettings()->AdsDelay, 7);
    EXPECT_EQ(Data().RunCount, 2);
    EXPECT_TRUE(IsOpen(WindowType::RATE)) << "every second run now";
}

// The promotion list and its pictures come from the server.
class PromotionServer : public LocalServer {
protected:
    static constexpr const char* LIST_PATH = "/php/cross_v2.php";

    PromotionServer() {
        server.SetReply("/ping", {200, "pong", "text/plain"});
        ServePicture("/icon.png");
        // The next tests find nobody there, as the loopback setting of the tests has it.
        const std::string refused = DravikTest::TestHttpServer::RefusedUrl("/");
        PointAt(Engine::SettingKeys::PromoListUrl, std::string(LIST_PATH) + "?net=gp", refused);
        PointAt(Engine::SettingKeys::ConnectivityCheckUrl, "/ping", refused);
    }

    void ServePicture(const std::string& path) {
        Engine::Bitmap picture(8, 8);
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            picture.rgba[i] = 200;
            picture.rgba[i + 3] = 255;
        }
        const auto png = Engine::EncodePng(picture);
        server.SetReply(path, {200, std::string(png.begin(), png.end()), "image/png"});
    }
    Json Entry(const std::string& id, const std::string& lan) {
        return {{"id", id},
                {"imageUrl", server.Url("/icon.png")},
                {"description", "Try it"},
                {"isActive", true},
                {"game", "other"},
                {"lan", lan},
                {"isShown", false}};
    }
    // Starts the app against the list; returns once the loader is done with it.
    void StartWithList(const std::string& body) {
        server.SetReply(LIST_PATH, {200, body});
        RestartApp();
        AwaitTheLoader();
    }
    void AwaitTheLoader() {
        AwaitServer([this] { return server.Count(LIST_PATH) > 0 && !CrossPromoLoader::IsBusy(); });
    }
    bool PromotionShownWithItsPicture() {
        if (!IsOpen(WindowType::APP_PROMO)) return false;
        const auto* icon = app->world().FindObject("Icon");
        const bool picture = icon && icon->activeInHierarchy() && !app->world().FindObject("IconPlaceholder");
        Run("press APP_PROMO/OnLaterBtnClick");
        return picture;
    }
};

TEST_F(PromotionServer, APromotionFromTheListOpensAfterEverySecondGame) {
    // A list of the wrong shape, deeply nested, is refused as a whole: nothing to promote.
    Json deep = Json::array();
    for (int level = 0; level < 200; ++level)
        deep = Json::array({deep});
    StartWithList(Json{
        {"appsList", {Entry("othergame", "en"), 42, "text", Json{{"id", Json::array({1, 2})}}}},
        {"nested",
         deep}}.dump());
    ASSERT_TRUE(ready);
    EXPECT_EQ(CrossPromoLoader::GetRandomPromo(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "PromoImages" / "othergame.png"));

    // A good list: an entry whose id would leave the picture folder is dropped, the other kept with
    // its picture.
    StartWithList(Json{{"appsList", {Entry("../../escape", "en"), Entry("othergame", "en")}}}.dump());
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "PromoImages" / "othergame.png"));
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "escape.png"));

    Data().RemoteSettings()->RunPerPromo = 2;
    Data().RemoteSettings()->AdsDelay = 600;
    for (int game = 1; game <= 4; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        PlayATwoPlayerGame();
        EXPECT_EQ(Data().GamePlayed, game);
        EXPECT_EQ(PromotionShownWithItsPicture(), game % 2 == 0);
        Run("press RES_HUMAN/OnCloseButtonClick");
    }
}

TEST_F(PromotionServer, ThePromotionAndItsPictureStayWhenTheServerIsGone) {
    StartWithList(Json{{"appsList", {Entry("othergame", "en")}}}.dump());
    ASSERT_TRUE(ready);
    server.SetReply(LIST_PATH, {404, ""});
    server.SetReply("/icon.png", {404, ""});
    RestartApp();
    AwaitTheLoader();
    Data().RemoteSettings()->RunPerPromo = 1;
    Data().RemoteSettings()->AdsDelay = 600;
    PlayATwoPlayerGame();
    EXPECT_TRUE(PromotionShownWithItsPicture()) << "from the saved list and picture";
}

// The local time of a date at a time of day, as the reminder computes it.
Clock::time_point Local(int year, int month, int day, int hour) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

// Installs a device whose clock shows `now`.
void InstallClockAt(Clock::time_point now) {
    auto device = std::make_unique<DravikTest::FakeDevice>();
    device->now = now;
    Engine::Device::SetCurrent(std::move(device));
}

// The first start of the app is on the morning of 23 December.
struct FirstStartInTheMorning {
    FirstStartInTheMorning() { InstallClockAt(Local(2026, 12, 23, 10)); }
};

class Reminders : FirstStartInTheMorning, public AcrossStarts {
protected:
    // Starts the app again at that moment of the device's clock and lets the reminder's check run.
    void RestartAt(Clock::time_point now) {
        Restart([now] { InstallClockAt(now); });
        Settle();
    }
    // The scheduled reminders: id → fire time.
    std::map<int, std::int64_t> Scheduled() {
        const Json stored = Json::parse(DravikTest::ReadFile(data.Path() / "notifications.json"));
        std::map<int, std::int64_t> scheduled;
        for (const Json& entry : stored["notifications"])
            scheduled[entry["id"].get<int>()] = entry["fireTime"].get<std::int64_t>();
        return scheduled;
    }
    static std::int64_t Seconds(Clock::time_point t) { return Clock::to_time_t(t); }
};

TEST_F(Reminders, TheFirstStartSchedulesOneAndOnlyAStartAfterItCameDueReschedulesIt) {
    // The first start, in the morning: the reminder goes to 19:00 the same day.
    ASSERT_TRUE(ready);
    const int first = Data().NotifId;
    ASSERT_NE(first, -1);
    EXPECT_EQ(Scheduled(), (std::map<int, std::int64_t>{{first, Seconds(Local(2026, 12, 23, 19))}}));
    EXPECT_EQ(Data().Day, 23);

    // Later that day, before it is due: nothing changes.
    RestartAt(Local(2026, 12, 23, 15));
    EXPECT_EQ(Data().NotifId, first);
    EXPECT_EQ(Scheduled().size(), 1u);

    // The next morning, after it came due: a new one for that evening takes its place.
    RestartAt(Local(2026, 12, 24, 8));
    const int second = Data().NotifId;
    EXPECT_NE(second, first);
    EXPECT_EQ(Scheduled(), (std::map<int, std::int64_t>{{second, Seconds(Local(2026, 12, 24, 19))}}));
    EXPECT_EQ(Data().Day, 24);

    // A start after the evening's fire time: tomorrow evening.
    RestartAt(Local(2026, 12, 26, 20));
    EXPECT_EQ(Scheduled(), (std::map<int, std::int64_t>{{Data().NotifId, Seconds(Local(2026, 12, 27, 19))}}));
}

}  // namespace
