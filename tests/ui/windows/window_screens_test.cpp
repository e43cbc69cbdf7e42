#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/dravik_app.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/base/device.h"
#include "engine/base/file_time.h"
#include "engine/object/renderer.h"
#include "engine/platform/net/http.h"
#include "engine/toolkit/localization/localization.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/text.h"
#include "engine/toolkit/widgets/toggle.h"
#include "game/controller/dravik_controller.h"
#include "core/solver/game_review.h"
#include "records/game_save.h"
#include "support/fake_device.h"
#include "support/screens/screen_pictures.h"
#include "support/temp_dir.h"
#include "ui/windows/history/history_view_screen.h"
#include "ui/windows/tutorial/tutorial_screen.h"
#include "ui/windows/windows_manager.h"

using namespace DravikGame;
using DravikGame::DravikController;
using namespace DravikGame::UI;

namespace {

// Every window in both layouts and all three languages: nothing leaves the screen, every text fits
// its box, captions of a group share one size, no text crowds the close button or another text, and
// the English screens look as their reference pictures in
// tests/ui/windows/references/ (DRAVIK_UPDATE_REFERENCES=1 rewrites them). With DRAVIK_SCREENSHOT_DIR
// set, the English and Russian screens are written there to look at.
struct Screen {
    std::string name;
    std::function<WindowConfig()> config;
    // Shown over a game in progress rather than the empty board.
    bool midGame = false;
    // What is done in the open window before it is looked at (turning a page).
    std::function<void(Engine::GameObject& window)> prepare = {};
};

// The tutorial turned to a page, in its usual form or as the first run shows it.
Screen TutorialPage(int page, bool firstRun = false) {
    return {std::string(firstRun ? "tutorial_first_run_" : "tutorial_") + std::to_string(page),
            [firstRun] { return TutorialData{.withoutClose = firstRun}; }, false,
            [page](Engine::GameObject& window) {
                for (int turn = 1; turn < page; ++turn)
                    window.GetComponent<UI::TutorialScreen>()->OnNextButtonClick();
            }};
}

// A saved game with its review, at its first blunder.
std::shared_ptr<DravikModel::GameHistorySave> ReviewedGame() {
    static const auto game = [] {
        // Black's vertical four with the 15th move, after a run of blunders on both sides.
        const std::vector<int> columns = {3, 3, 4, 4, 1, 1, 0, 0, 6, 5, 6, 5, 6, 5, 6};
        auto record = std::make_shared<DravikModel::GameHistorySave>();
        std::vector<int> height(7, 0);
        for (int column : columns)
            record->AllMoves.emplace_back(height[static_cast<std::size_t>(column)]++, column);
        record->PlayerOneName = "You";
        record->PlayerTwoName = "AI Grandmaster";
        record->PlayerOnePin = DravikModel::PinType::RED;
        record->PlayerTwoPin = DravikModel::PinType::YELLOW;
        record->PlayerOneMoves = 8;
        record->PlayerTwoMoves = 7;
        record->EndGameStatus = DravikCore::EndGameStatus::PLAYER_1_WON;
        record->WinLineStart = {0, 6};
        record->WinLineEnd = {3, 6};
        record->GameDate = Engine::ToFileTime(Engine::Device::Current().Now());
        auto review = DravikCore::GameReview::Of(columns);
        while (!review->Step({})) {
        }
        record->Review.emplace();
        for (const DravikCore::ReviewedMove& move : review->Moves())
            record->Review->push_back({move.mark, move.keepingColumn, move.valueBefore, move.valueAfter});
        return record;
    }();
    return game;
}

ResultFigures Figures(int rating, int points) {
    return {.time = "01:24", .moves = 21, .rating = rating, .points = points};
}

std::vector<Screen> Screens() {
    std::vector<Screen> screens = {
        {"menu", [] { return MenuData{}; }},
        {"difficulty", [] { return AiSelectData{}; }},
        {"names", [] { return PlayerSelectData{}; }},
        {"colours", [] { return ColorSelData{}; }},
        {"win", [] { return WinData{.figures = Figures(1415, 15), .difficulty = "experienced"}; }, true},
        {"lose", [] { return LoseData{.figures = Figures(1392, -8), .difficulty = "master"}; }, true},
        {"draw", [] { return DrawData{.figures = Figures(1400, 0)}; }, true},
        {"human", [] { return HumanResultData{.figures = Figures(1400, 0), .name = "Alexandra"}; }, true},
        {"pause", [] { return PauseData{}; }, true},
        {"rate", [] { return RateData{}; }},
        {"unfinished_game",
         [] {
             auto save = std::make_shared<DravikModel::GameSave>();
             save->isSaved = true;
             save->CurrHistory = std::make_shared<DravikModel::GameHistorySave>();
             save->CurrHistory->PlayerOneName = "You";
             save->CurrHistory->PlayerTwoName = "AI Experienced";
             save->CurrHistory->PlayerOneTime = 95;
             save->CurrHistory->PlayerTwoTime = 40;
             save->CurrHistory->PlayerOneMoves = save->CurrHistory->PlayerTwoMoves = 9;
             save->CurrHistory->GameDate = Engine::ToFileTime(Engine::Device::Current().Now());
             save->CurrGameSettings = std::make_shared<DravikModel::CurrGameSettings>();
             save->CurrGameSettings->Players->PlayerOneScore = 2.5f;
             save->CurrGameSettings->Players->PlayerTwoScore = 1.5f;
             return SaveFoundData{.save = save};
         }},
        {"alert", [] { return AlertData{}; }},
        {"alert_delete_saved_game", [] { return AlertData{.text = "save_will_be_deleted"}; }},
        {"info", [] { return InfoData{}; }},
        {"leaderboard", [] { return LeaderboardData{}; }},
        {"statistics",
         [] { return StatsData{.diff = DravikModel::DifficultyLevel::HARD, .withReset = true}; }},
        {"statistics_without_reset", [] { return StatsData{.withReset = false}; }},
        {"rating_info", [] { return RatingInfoData{}; }},
        {"settings", [] { return SettingsData{}; }},
        {"info_no_ads", [] { return InfoData{.text = "no_ads", .width = 1000, .height = 400}; }},
        {"about", [] { return AboutUsData{}; }},
        {"loading", [] { return LoadingData{}; }},
        {"history_review", [] { return HistoryViewData{.save = ReviewedGame()}; }, false,
         [](Engine::GameObject& window) { window.GetComponent<UI::HistoryViewScreen>()->OnNextBlunderClick(); }},
        {"history_unreviewed",
         [] {
             auto plain = std::make_shared<DravikModel::GameHistorySave>(*ReviewedGame());
             plain->Review.reset();
             return HistoryViewData{.save = plain};
         }},
    };
    for (int page = 1; page <= UI::TutorialScreen::PAGE_COUNT; ++page)
        screens.push_back(TutorialPage(page));
    screens.push_back(TutorialPage(UI::TutorialScreen::PAGE_COUNT, true));
    return screens;
}

// What does not fit: texts whose lines are wider or taller than their box, and boxes that leave the
// canvas.
std::vector<std::string> Overflows(Engine::GameObject& window, Engine::Vector2 canvas) {
    std::vector<std::string> found;
    const Engine::FontService& fonts = Engine::FontService::Current();
    for (Engine::Text* text : window.GetComponentsInChildren<Engine::Text>()) {
        if (text->GetText().empty()) continue;
        const Engine::Rect rect = text->transform().GetRect();
        const Engine::TextLayout layout = text->Layout();
        float widest = 0;
        for (const auto& line : layout.lines)
            widest = std::max(widest, fonts.Measure(line, text->face, layout.fontSize));
        if (widest > rect.width + 1 || layout.Height() > rect.height + 1)
            found.push_back("\"" + text->GetText() + "\" in " + text->gameObject().name());
        const Engine::Vector2 corners[] = {{rect.x, rect.y}, {rect.xMax(), rect.yMax()}};
        for (Engine::Vector2 corner : corners) {
            const Engine::Vector2 p = text->transform().LocalToWorld(corner);
            if (p.x < -1 || p.y < -1 || p.x > canvas.x + 1 || p.y > canvas.y + 1)
                found.push_back("\"" + text->GetText() + "\" leaves the screen");
        }
    }
    return found;
}

// The canvas rectangle of what a text draws: its widest line and its lines' height, placed in its box
// as it aligns them.
Engine::Rect InkRect(const Engine::Text& text) {
    const Engine::Rect box = text.transform().GetRect();
    const Engine::TextLayout layout = text.Layout();
    float widest = 0;
    for (const auto& line : layout.lines)
        widest = std::max(widest, Engine::FontService::Current().Measure(line, text.face, layout.fontSize));
    float x = box.x;
    if (text.horizontalAlign == Engine::HorizontalAlign::Center) x = box.center().x - widest / 2;
    if (text.horizontalAlign == Engine::HorizontalAlign::Right) x = box.xMax() - widest;
    float y = box.yMax() - layout.Height();
    if (text.verticalAlign == Engine::VerticalAlign::Middle) y = box.center().y - layout.Height() / 2;
    if (text.verticalAlign == Engine::VerticalAlign::Bottom) y = box.y;
    const Engine::Vector2 a = text.transform().LocalToWorld({x, y});
    const Engine::Vector2 b = text.transform().LocalToWorld({x + widest, y + layout.Height()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Engine::Rect CanvasRect(const Engine::RectTransform& transform) {
    const Engine::Rect r = transform.GetRect();
    const Engine::Vector2 a = transform.LocalToWorld(r.min());
    const Engine::Vector2 b = transform.LocalToWorld({r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The texts a player sees in the window.
std::vector<Engine::Text*> ShownTexts(Engine::GameObject& window) {
    std::vector<Engine::Text*> shown;
    for (Engine::Text* text : window.GetComponentsInChildren<Engine::Text>())
        if (!text->GetText().empty() && text->color.a > 0) shown.push_back(text);
    return shown;
}

// The button or switch a caption belongs to, or none.
const Engine::GameObject* ControlOf(const Engine::Text& text) {
    for (const Engine::GameObject* o = text.gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Engine::Button>() || o->GetComponent<Engine::Toggle>()) return o;
    return nullptr;
}

// What reads badly: captions of one group (the buttons, the switches) in different sizes, text
// nearer than 48 units to the close button, and texts drawn over each other.
std::vector<std::string> LayoutFaults(Engine::GameObject& window) {
    std::vector<std::string> found;
    const std::vector<Engine::Text*> texts = ShownTexts(window);
    std::map<std::string, std::vector<const Engine::Text*>> groups;
    for (const Engine::Text* text : texts) {
        const Engine::GameObject* control = ControlOf(*text);
        if (!control || text->gameObject().name() != "Caption") continue;
        groups[control->GetComponent<Engine::Button>() ? "buttons" : "switches"].push_back(text);
    }
    for (const auto& [group, captions] : groups)
        for (const Engine::Text* caption : captions)
            if (std::abs(caption->ResolvedFontSize() - captions.front()->ResolvedFontSize()) > 0.5f)
                found.push_back(group + ": \"" + caption->GetText() + "\" at " +
                                std::to_string(caption->ResolvedFontSize()) + ", \"" +
                                captions.front()->GetText() + "\" at " +
                                std::to_string(captions.front()->ResolvedFontSize()));
    if (const Engine::GameObject* close = window.FindInChildren("OnCloseButtonClick");
        close && close->activeInHierarchy()) {
        const Engine::Rect button = CanvasRect(close->transform());
        // In the card's own units: a card too big for the canvas is drawn smaller.
        const float scale = button.width / close->transform().GetRect().width;
        for (const Engine::Text* text : texts) {
            if (ControlOf(*text) == close) continue;
            const Engine::Rect ink = InkRect(*text);
            const float dx = std::max({0.0f, ink.x - button.xMax(), button.x - ink.xMax()});
            const float dy = std::max({0.0f, ink.y - button.yMax(), button.y - ink.yMax()});
            const float distance = std::hypot(dx, dy) / scale;
            if (distance < 48)
                found.push_back("\"" + text->GetText() + "\" " + std::to_string(distance) +
                                " units from the close button");
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            // A switch draws its caption on both faces, one over the other.
            if (ControlOf(*texts[i]) && ControlOf(*texts[i]) == ControlOf(*texts[j])) continue;
            const Engine::Rect overlap = InkRect(*texts[i]).Intersect(InkRect(*texts[j]));
            if (overlap.width > 1 && overlap.height > 1)
                found.push_back("\"" + texts[i]->GetText() + "\" over \"" + texts[j]->GetText() + "\"");
        }
    return found;
}

class WindowScreens : public ::testing::TestWithParam<App::Variant> {
protected:
    WindowScreens() : app(Options(GetParam(), data.Path())) {
        DravikTest::ShowDatesInUtc();
        ready = app.OpenHeadless(out);
        Engine::Log::SetConsoleEnabled(false);
    }
    ~WindowScreens() override {
        Engine::Log::SetConsoleEnabled(true);
        Engine::Localization::Current().SetCurrentLanguage("English");
    }
    static App::AppOptions Options(App::Variant variant, const std::filesystem::path& dataDir) {
        App::AppOptions options;
        options.headless = true;
        options.variant = variant;
        options.dataDir = dataDir.string();
        return options;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app.headless().Frame(app.world());
    }
    // The answers to the requests a window made (the leaderboard's, refused on the loopback) come
    // in before it is looked at, however busy the machine is.
    void AnswerRequests() {
        for (int wait = 0; wait < 500 && Engine::HttpClient::Current().Busy(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frames(1);
        }
    }
    // A game between two people with a few discs on the board.
    void StartAGame() {
        DravikController* game = DravikController::Instance();
        ASSERT_NE(game, nullptr);
        game->Data().CurrGameSettings()->IsAI = false;
        game->StartGame();
        for (int column : {3, 3, 2, 4, 4})
            if (game->Session().IsRunning()) {
                game->DropIntoColumn(column);
                Frames(40);
            }
    }

    DravikTest::TempDir data;
    // A clock that shows the same date on every run.
    DravikTest::ScopedFakeDevice device;
    std::ostringstream out;
    App::DravikApp app;
    bool ready = false;
};

}  // namespace

TEST_P(WindowScreens, EveryWindowFitsTheScreenInEveryLanguage) {
    ASSERT_TRUE(ready);
    Frames(30);
    UI::WindowsManager* manager = UI::WindowsManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The data folder may be new: its first run's tutorial would sit under every window.
    manager->HideWindow(WindowType::TUTORIAL);
    const std::string layout = GetParam() == App::Variant::Mobile ? "portrait" : "landscape";
    const DravikTest::ReferencePictures references("ui/windows/references");
    for (const Screen& screen : Screens()) {
        if (screen.midGame)
            StartAGame();
        else if (auto* game = DravikController::Instance())
            game->ClearField();
        for (const char* language : {"English", "Russian", "Ukrainian"}) {
            Engine::Localization::Current().SetCurrentLanguage(language);
            const WindowConfig cfg = screen.config();
            manager->ShowWindow(cfg);
            auto open = manager->OpenedWindows().find(cfg.wType);
            ASSERT_NE(open, manager->OpenedWindows().end()) << screen.name;
            if (screen.prepare) screen.prepare(*open->second);
            Frames(20);
            AnswerRequests();
            for (const std::string& overflow : Overflows(*open->second, app.world().referenceSize))
                ADD_FAILURE() << screen.name << " (" << layout << ", " << language << "): " << overflow;
            for (const std::string& fault : LayoutFaults(*open->second))
                ADD_FAILURE() << screen.name << " (" << layout << ", " << language << "): " << fault;
            if (std::string(language) != "Ukrainian") {
                const Engine::Bitmap picture = app.headless().Capture(app.world());
                const std::string name = layout + "_" + screen.name;
                if (language[0] == 'E') {
                    EXPECT_TRUE(references.Matches(picture, name));
                }
                DravikTest::WriteScreenshot(picture, name + (language[0] == 'E' ? "_en" : "_ru"));
            }
            manager->HideWindow(cfg.wType);
            Frames(1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, WindowScreens,
                         ::testing::Values(App::Variant::Mobile, App::Variant::Web), [](const auto& param) {
                             return param.param == App::Variant::Mobile ? "Portrait" : "Landscape";
                         });
