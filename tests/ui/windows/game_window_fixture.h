#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window_catalogue.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/standins/analytics/analytics_service.h"
#include "game/controller/ads_manager_api.h"
#include "game/controller/dravik_controller.h"
#include "support/fake_device.h"
#include "support/temp_dir.h"
#include "support/test_support.h"
#include "ui/kit/game_art.h"
#include "window_fixture.h"

namespace DravikTest {

// Analytics events by name, with their parameters as text.
class RecordedAnalytics final : public Engine::AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, std::string>> params;
    };
    std::vector<Event>* events;
    explicit RecordedAnalytics(std::vector<Event>* target) : events(target) {}
    void SendEvent(const std::string& name) override { events->push_back({name, {}}); }
    void SendEvent(const std::string& name, const Engine::AnalyticsParams& params) override {
        Event event{name, {}};
        for (const auto& [key, value] : params)
            event.params.emplace_back(key, std::holds_alternative<bool>(value)
                                               ? (std::get<bool>(value) ? "true" : "false")
                                               : std::get<std::string>(value));
        events->push_back(std::move(event));
    }
};

// An ads manager whose rewarded video is ready or not, and whose reward the test hands out.
class FakeAds final : public DravikGame::IAdsManager {
public:
    bool videoReady = false;
    bool scriptsLoaded = true;
    bool bannerShown = false;
    int promoChecks = 0;
    std::function<void()> reward;

    bool AdsEnabled() const override { return true; }
    void SetAdsEnabled(bool) override {}
    bool AdsScriptsLoaded() const override { return scriptsLoaded; }
    void CheckRatePopup(std::function<void()> callback) override {
        if (callback) callback();
    }
    bool ShowRewardedVideoDirectly(std::function<void()> callback) override {
        if (!videoReady) return false;
        reward = std::move(callback);
        return true;
    }
    bool ShowAd(const std::string&, std::function<void()>) override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsVideoAdReady(const std::string&) override { return videoReady; }
    void TryToShowAd(bool appPromo) override { promoChecks += appPromo ? 1 : 0; }
    bool IsBannerShown() const override { return bannerShown; }
    bool CanShowBanner() const override { return bannerShown; }
};

// The game's window catalogue over a game controller without a board (its moves are made through
// its operations), with the player's data in a temporary folder, a fake device, recorded analytics
// and a fake ads manager.
class GameWindowTest : public WindowTest {
protected:
    using DravikController = DravikGame::DravikController;

    GameWindowTest() : WindowTest(DravikGame::App::WindowCatalogue()) {
        Engine::DataFolder::SetCurrentRoot(dir / "data");
        Engine::AnalyticsService::SetCurrent(std::make_unique<RecordedAnalytics>(&events));
        DravikGame::IAdsManager::SetLocator([this] { return &ads; });
        DravikController::ResetStatics();
        DravikGame::GameScreenReferences references;
        references.pinsData = Pins();
        references.initPromoLoader = [this] { ++promoLoads; };
        game = &world.CreateObject("Game").AddComponent<DravikController>(references);
        Frames(2);
        // The data folder is new: its first run's tutorial is not what these tests look at.
        manager->HideWindow(WindowType::TUTORIAL);
        Frames(1);
        log.Clear();
        events.clear();
        promoLoads = 0;
    }
    ~GameWindowTest() override {
        world.Quit();
        DravikGame::IAdsManager::SetLocator(nullptr);
        Engine::AnalyticsService::SetCurrent(nullptr);
        Engine::DataFolder::SetCurrentRoot({});
        DravikController::ResetStatics();
        DravikGame::GData::isVK = DravikGame::GData::isOK = false;
    }

    // Every disc colour, in the order of the catalogue.
    static std::shared_ptr<const DravikGame::PinsData> Pins() {
        auto pins = std::make_shared<DravikGame::PinsData>();
        for (int type = 0; type < DravikModel::PIN_TYPE_COUNT; ++type)
            pins->allPins.push_back(
                {static_cast<DravikModel::PinType>(type),
                 DravikGame::UI::GameArt::Disc(static_cast<Engine::Art::DiscColor>(type), 40),
                 {},
                 {}});
        return pins;
    }

    DravikGame::GData& Data() const { return game->Data(); }
    DravikModel::CurrGameSettings& Settings() const { return *Data().CurrGameSettings(); }
    const DravikModel::GameStats& Stats(
        DravikModel::DifficultyLevel level = DravikModel::DifficultyLevel::EASY) {
        return *Data().GetCurrentGameStats(level);
    }

    // Starts a game with these settings, as the setup windows would.
    void StartGame(bool isAI, bool isWhite = false) {
        Settings().IsAI = isAI;
        Settings().IsWhite = isWhite;
        game->StartGame();
    }
    // Drops discs into engine columns, each as the side to move; against the computer each move
    // waits for the computer's answer.
    void Play(const std::vector<int>& columns) {
        for (int column : columns) {
            game->DropIntoColumn(DravikGame::BOARD_COLUMNS - 1 - column);
            if (Settings().IsAI) Seconds(1.6f);
        }
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.name);
        return names;
    }
    const RecordedAnalytics::Event* FindEvent(const std::string& prefix) const {
        for (const auto& e : events)
            if (e.name.rfind(prefix, 0) == 0) return &e;
        return nullptr;
    }

    TempDir dir;
    ScopedFakeDevice device;
    LogCapture log;
    std::vector<RecordedAnalytics::Event> events;
    FakeAds ads;
    // The cross-promotion list was asked to load.
    int promoLoads = 0;
    DravikController* game = nullptr;
};

}  // namespace DravikTest
