// Rules of the game controller that are easiest to see one at a time: the start-up, the pointer's
// column maths, the names and the score, the counters on the web and the ads timer.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/game_scenario.h"
#include "engine/toolkit/localization/localization.h"
#include "services/ads/web_ads_manager.h"
#include "support/temp_dir.h"

using namespace DravikGame;
using Engine::Vector2;
using Json = nlohmann::ordered_json;

namespace {

struct ControllerRules : DravikTest::GameScenario {
    using DravikTest::GameScenario::GameScenario;

    // Runs frames until the game screen's controller exists, before its first frame.
    void UntilTheControllerExists() {
        for (int frame = 0; frame < 60 && !DravikController::Instance(); ++frame)
            Run("frames 1");
        ASSERT_NE(DravikController::Instance(), nullptr);
    }
    // A game against the computer with a move of each side, saved by a focus loss.
    void LeaveAGameUnfinished() {
        Load();
        StartVsComputer(0, true);
        Play({3});
        ASSERT_TRUE(WaitForTurn());
        Run("focus lost");
    }
    bool Logged(const Json& state, const std::string& text) {
        for (const auto& line : state["log"])
            if (line["text"] == text) return true;
        return false;
    }
    // The engine column of the disc a move added, or none.
    std::optional<int> NewDiscColumn(const DravikCore::CellGrid& before) {
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 7; ++column)
                if (Game().Session().Rules().GameField()[row][column] != before[row][column]) return column;
        return std::nullopt;
    }
};

}  // namespace

namespace {

struct FirstRun : ControllerRules {
    FirstRun() : ControllerRules(Variant::Mobile, Start::FirstRun) {}
};

}  // namespace

TEST_F(FirstRun, TheFirstRunOpensTheTutorialWithoutAWayOutAndLaterRunsDoNot) {
    ASSERT_TRUE(ready);
    Load();
    EXPECT_EQ(TopWindow(), "TUTORIAL");
    EXPECT_EQ(WindowData("withoutClose"), "True");
    EXPECT_EQ(Data().RunCount, 0);
    Restart();
    Load();
    EXPECT_FALSE(IsOpen(WindowType::TUTORIAL));
}

TEST_F(ControllerRules, ASavedGameIsOfferedOnTheFirstFrameAfterStartUpExactlyOnce) {
    ASSERT_TRUE(ready);
    LeaveAGameUnfinished();
    Restart();
    UntilTheControllerExists();
    while (!Game().IsInitialized()) {
        EXPECT_FALSE(IsOpen(WindowType::SAVE_FOUND));
        Run("frames 1");
    }
    // The offer comes in the frame the start-up ends, once the frame's tasks run.
    EXPECT_TRUE(IsOpen(WindowType::SAVE_FOUND));
    Run("wait 1");
    const Json state = State();
    EXPECT_FALSE(Logged(state, "Window <SAVE_FOUND> is already open"));
}

TEST_F(ControllerRules, AGameRecordThatIsNotMarkedSavedIsDroppedAtStart) {
    ASSERT_TRUE(ready);
    LeaveAGameUnfinished();
    std::string text = DravikTest::ReadFile(data / "currGame.dat");
    const auto flag = text.find("\"isSaved\":true");
    ASSERT_NE(flag, std::string::npos);
    text.replace(flag, 14, "\"isSaved\":false");
    DravikTest::WriteFile(data / "currGame.dat", text);
    Restart();
    Load();
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(Data().CurrGameSave, nullptr);
}

TEST_F(ControllerRules, AClickChoosesTheColumnWhoseRightThreeQuartersItHits) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    const float w = Game().CellWidth();
    ASSERT_GT(w, 0.0f);
    struct Case {
        float x;  // in cells from the left edge of the playing columns
        std::optional<int> engineColumn;
    };
    const Case cases[] = {
        {2.5f, 4},             // the middle of the third column from the left
        {0.1f, std::nullopt},  // the left quarter of the leftmost column belongs to no column
        {0.3f, 6},
        {1.2f, 6},  // a left quarter chooses the column to its left
        {1.3f, 5},
        {6.9f, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WaitForTurn());
        const DravikCore::CellGrid before = Game().Session().Rules().GameField();
        Game().OnClick({c.x * w, 0});
        EXPECT_EQ(NewDiscColumn(before), c.engineColumn) << "at " << c.x << " cells";
    }
}

TEST_F(ControllerRules, ADragKeepsThePointerInsideTheColumnsAndMovesItFasterInTheBrowser) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    ASSERT_TRUE(WaitForTurn());
    const float w = Game().CellWidth(), width = 7 * w;
    auto pointerX = [this] { return Game().Pointer()->GetTransform().LocalPosition().x; };
    Game().OnPinMoveStart({w, 0});
    EXPECT_FLOAT_EQ(pointerX(), 0.75f * w);
    for (int step = 0; step < 40; ++step)
        Game().OnPinMove({-10, 0});
    EXPECT_GT(pointerX(), 0.0f);
    EXPECT_LE(pointerX(), 10.0f);
    EXPECT_EQ(Game().LastCellID(), 0);
    for (int step = 0; step < 200; ++step)
        Game().OnPinMove({10, 0});
    EXPECT_LT(pointerX(), width - 0.75f * w);
    EXPECT_GE(pointerX(), width - 0.75f * w - 10);
    EXPECT_EQ(Game().LastCellID(), 6);
    Game().OnPinMove({-1000, 0});
    EXPECT_EQ(Game().LastCellID(), 6) << "a step beyond the edge is refused whole";

    Engine::Device::Current().SetMobilePlatform(false);
    const float x = pointerX();
    Game().OnPinMove({-20, 0});
    EXPECT_NEAR(pointerX(), x - 20 / 0.55f * 0.9f, 1e-3f);
    Engine::Device::Current().SetMobilePlatform(true);
}

TEST_F(ControllerRules, BothNamesShowInTheSizeTheLongerOneNeeds) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    Engine::Text& one = *Game().Screen().playerOneName;
    Engine::Text& two = *Game().Screen().playerTwoName;
    one.SetText("Ann");
    two.SetText("Bo");
    Game().UpdateNameFntSize();
    EXPECT_TRUE(one.bestFit && two.bestFit) << "names that fit at 61 keep automatic sizing";
    EXPECT_EQ(one.ResolvedFontSize(), 61.0f);

    two.SetText("Bartholomew Fitzgerald-Smythe");
    Game().UpdateNameFntSize();
    EXPECT_FALSE(one.bestFit || two.bestFit);
    EXPECT_LT(two.fontSize, 61.0f);
    EXPECT_EQ(one.fontSize, two.fontSize);
}

TEST_F(ControllerRules, TheComputerPlayingBlackIsNamedOnBlacksSide) {
    ASSERT_TRUE(ready);
    Load();
    Engine::Localization::Current().SetCurrentLanguage("English");
    StartVsComputer(1, false);
    EXPECT_EQ(Game().Screen().playerOneName->GetText(), "AI Amateur");
    EXPECT_EQ(Game().Screen().playerTwoName->GetText(), "You");
    Engine::Localization::Current().SetCurrentLanguage("Russian");
    EXPECT_EQ(Game().Screen().playerTwoName->GetText(),
              Engine::Localization::Current().Translate("you").value_or("?"));
    EXPECT_TRUE(Game().Session().FieldBlocked()) << "the computer moves first";
    Run("wait 0.45");
    EXPECT_EQ(Discs(), 0) << "after half a second at the earliest";
    Run("wait 1.1");
    EXPECT_EQ(Discs(), 1);
}

TEST_F(ControllerRules, TheSessionScoreShowsBlacksScoreFirst) {
    ASSERT_TRUE(ready);
    Load();
    StartTwoPlayers();
    auto& settings = *Data().CurrGameSettings();
    struct Case {
        bool isWhite;
        float one, two;
        std::string text;
    };
    const Case cases[] = {
        {false, 1.5f, 1.5f, "1.5:1.5"},
        {false, 2, 0.5f, "2:0.5"},
        {true, 2, 0.5f, "0.5:2"},  // the side IsWhite describes plays white
    };
    for (const Case& c : cases) {
        settings.IsWhite = c.isWhite;
        settings.Players->PlayerOneScore = c.one;
        settings.Players->PlayerTwoScore = c.two;
        Game().UpdateSessionScoreText();
        EXPECT_EQ(Game().Screen().sessionCounter->GetText(), c.text);
    }
}

TEST_F(ControllerRules, TheAdsTimerCountsAcrossGamesAndPauses) {
    ASSERT_TRUE(ready);
    Load();
    const float start = Game().CurrAdsTime();
    StartTwoPlayers();
    Run("wait 1");
    Game().ClearField();
    Run("wait 1");
    EXPECT_NEAR(Game().CurrAdsTime(), start + 2, 0.1f);
    Data().RemoteSettings()->AdsDelay = 2;
    State();
    EXPECT_TRUE(Game().CanShowAds());
    EXPECT_NE(State()["log"][0]["text"].get<std::string>().rfind("CSA 2", 0), std::string::npos);
    Game().ResetAdsTimer();
    EXPECT_FALSE(Game().CanShowAds());
    Run("wait 0.5");
    EXPECT_NEAR(Game().CurrAdsTime(), 0.5f, 0.05f);
}

namespace {
struct WebRules : ControllerRules {
    WebRules() : ControllerRules(Variant::Web) {}
};
struct SocialNetworkStartUp : ControllerRules {
    SocialNetworkStartUp() : ControllerRules(Variant::OK) {}
};
}  // namespace

TEST_F(WebRules, EveryGameOnThePlainWebStartsWithThreeHintsAndThreeCancels) {
    ASSERT_TRUE(ready);
    Load();
    EXPECT_FALSE(Game().Screen().storeButton->activeSelf());
    EXPECT_TRUE(Game().Screen().downloadGpBtn->activeSelf());
    EXPECT_FALSE(Game().Screen().hintButtonGO->activeInHierarchy()) << "hint and cancel wait for a game";
    Data().HintCount = 0;
    Data().RevertCount = 1;
    StartVsComputer(0, true);
    EXPECT_EQ(Data().HintCount, 3);
    EXPECT_EQ(Data().RevertCount, 3);
    EXPECT_EQ(Game().Screen().hintCountText->GetText(), "3");
    EXPECT_TRUE(Game().Screen().hintButtonGO->activeInHierarchy());

    // An empty counter on the plain web does nothing beyond the report.
    Data().HintCount = 0;
    Play({3});
    ASSERT_TRUE(WaitForTurn());
    State();
    Run("press OnHintClick");
    const Json state = State();
    EXPECT_TRUE(Game().Session().IsRunning());
    EXPECT_EQ(state["windows"], Json::array());
    EXPECT_EQ(state["analytics"][0]["name"], "hint_click_web");
}

TEST_F(SocialNetworkStartUp, TheGameWaitsForItsDataAndGoesOnWhenItComes) {
    ASSERT_TRUE(ready);
    UntilTheControllerExists();
    Data().IsDataLoaded = false;
    Run("wait 1");
    EXPECT_FALSE(Game().IsInitialized());
    EXPECT_EQ(TopWindow(), "LOADING");
    // Without a host page to say otherwise, the adverts' scripts did not load.
    auto* ads = dynamic_cast<WebAdsManager*>(BaseAdsManager::Instance());
    ASSERT_NE(ads, nullptr);
    ads->CheckJsScriptsLoaded();
    Data().IsDataLoaded = true;
    Run("wait 0.3");
    EXPECT_TRUE(Game().IsInitialized());
    EXPECT_FALSE(IsOpen(WindowType::LOADING));
    // The server knew no one, so this is a first run: its tutorial comes over the message.
    ASSERT_EQ(TopWindow(), "TUTORIAL");
    Windows().HideWindow(WindowType::TUTORIAL);
    ASSERT_EQ(TopWindow(), "INFO") << "the adverts' scripts did not load";
    EXPECT_EQ(WindowData("text"), "ads_blocked") << "the default message";
}

TEST_F(SocialNetworkStartUp, DataThatNeverComesGivesFreshDataAfterThirtySeconds) {
    ASSERT_TRUE(ready);
    UntilTheControllerExists();
    Data().IsDataLoaded = false;
    // 151 waits of 0.2 s, each a whole number of frames.
    Run("wait 30");
    EXPECT_FALSE(Game().IsInitialized());
    Run("wait 3");
    EXPECT_TRUE(Game().IsInitialized());
    // Fresh data make a first run, whose tutorial comes over the message.
    ASSERT_EQ(TopWindow(), "TUTORIAL");
    Windows().HideWindow(WindowType::TUTORIAL);
    ASSERT_EQ(TopWindow(), "INFO");
    EXPECT_EQ(WindowData("text"), "error_load_saves");
    EXPECT_EQ(WindowData("width"), "970");
    EXPECT_EQ(WindowData("height"), "520");
    EXPECT_TRUE(HasCallback(WindowType::INFO, "closeCb"));
    EXPECT_TRUE(Data().IsDataLoaded) << "the player goes on with fresh data";
}
