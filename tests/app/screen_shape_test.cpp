// The browser's screen turned while a game and a window are open: the game screen takes the other
// layout, and the game, its clocks and the window stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/game_scenario.h"
#include "engine/object/world.h"
#include "engine/toolkit/widgets/image.h"

using namespace DravikGame;

namespace {

// Changes the size of the headless screen with the script's "screen" line and measures where
// objects end up on the canvas, whose size is the world's reference size. The constructor loads
// the game, so each test begins on the game screen, in the web variant unless a derived fixture
// picks another. The tests record positions or the board before a turn and compare them
// afterwards, which shows both that the layout changed and that the game did not. The last test
// compares the painted width of pictures with their drawn width.
class ScreenShape : public DravikTest::GameScenario {
protected:
    explicit ScreenShape(Variant variant = Variant::Web) : GameScenario(variant) { Load(); }

    Engine::Vector2 Canvas() { return app->world().referenceSize; }
    // The middle of an object on the canvas (y up), below `under` when given.
    Engine::Vector2 CentreOf(const std::string& name, const std::string& under = {}) {
        // When `under` is empty or names nothing, the whole world is searched. An object that is
        // not found gives (-1, -1), a point off the canvas.
        Engine::GameObject* parent = under.empty() ? nullptr : app->world().FindObject(under);
        Engine::GameObject* object = parent ? parent->FindInChildren(name) : app->world().FindObject(name);
        return object ? object->transform().LocalToWorld(object->transform().GetRect().center())
                      : Engine::Vector2{-1, -1};
    }
    // Whether the object's rectangle, as drawn, lies inside the canvas.
    bool InsideCanvas(const std::string& name) {
        // A missing object counts as outside. Two opposite corners are enough as long as the
        // object is not rotated, and touching the canvas edge still counts as inside.
        Engine::GameObject* object = app->world().FindObject(name);
        if (!object) return false;
        const Engine::Rect r = object->transform().GetRect();
        const Engine::Vector2 a = object->transform().LocalToWorld(r.min());
        const Engine::Vector2 b = object->transform().LocalToWorld({r.xMax(), r.yMax()});
        return a.x >= 0 && a.y >= 0 && b.x <= Canvas().x && b.y <= Canvas().y;
    }
};

class PhoneScreenShape : public ScreenShape {
protected:
    PhoneScreenShape() : ScreenShape(Variant::Mobile) {}
};

}  // namespace

TEST_F(ScreenShape, ATurnedScreenLaysTheGameOutAgainAndKeepsItAndItsWindow) {
    StartVsComputer(0, true);
    Play({3, 2});
    ASSERT_TRUE(WaitForTurn());
    // Taken on the player's turn, when no reply of the computer is due that could change the board
    // before the later comparison.
    const auto board = State()["board"];
    const Engine::Vector2 landscapeBoard = CentreOf("Board");
    EXPECT_LT(landscapeBoard.x, Canvas().x / 2) << "the board on the left half";

    Run("press OnMenuClick");
    ASSERT_EQ(TopWindow(), "PAUSE");
    Run("screen 412 915");
    // The width stays 1080 and the height follows the screen: 1080 * 915 / 412 is 2398.5, rounded
    // to 2399.
    EXPECT_EQ(Canvas(), (Engine::Vector2{1080, 2399})) << "taller than wide: portrait, as long as the screen";
    EXPECT_EQ(TopWindow(), "PAUSE") << "the window stays open";
    EXPECT_TRUE(InsideCanvas("Card"));
    const Engine::Vector2 portraitBoard = CentreOf("Board");
    EXPECT_NEAR(portraitBoard.x, 540, 1) << "the board across the screen";
    EXPECT_GT(CentreOf("PlayerOnePanel").y, portraitBoard.y) << "the players above the board";
    EXPECT_LT(CentreOf("OnHintClick").y, portraitBoard.y) << "hint and cancel below it";
    EXPECT_TRUE(InsideCanvas("OnSettingsClick"));
    // The portrait layout is 1920 high and is centred on the longer canvas. The board's centre is
    // 1030 below the layout's top, so 960 - 1030 puts it 70 below the middle: 1199.5 - 70 =
    // 1129.5.
    EXPECT_NEAR(CentreOf("Board").y, Canvas().y / 2 + (1920 / 2 - 1030), 1) << "the layout in the middle";

    Run("press PAUSE/OnCloseButtonClick");
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(State()["board"], board) << "the same game";
    // Copied as a number before the tap. The wait after the tap also covers the computer's reply,
    // but this count belongs to player one, so it grows by exactly one.
    const int moves = State()["playerOneMoves"];
    TapColumn(4);
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(State()["playerOneMoves"], moves + 1) << "a tap on the turned board plays its column";
    // Screen column 4 is column 2 in the board's own order. The check needs the bottom cell of
    // that column to be still empty before the tap.
    EXPECT_EQ(State()["board"][0][6 - 4], 1);

    Run("screen 1920 1080");
    EXPECT_EQ(Canvas(), (Engine::Vector2{1920, 1080}));
    EXPECT_EQ(CentreOf("Board"), landscapeBoard) << "back where it was";
    // At 4:3 the screen is still wider than tall, so the landscape canvas stays: scaled by 1200 /
    // 1920 it takes 1200 by 675 of the 900 rows.
    Run("screen 1200 900");
    EXPECT_EQ(Canvas(), (Engine::Vector2{1920, 1080})) << "a squarer screen letterboxes the canvas";
}

TEST_F(ScreenShape, ThePlainWebsToolBarKeepsItsOrderThroughTurns) {
    // Reads the order from the screen, sorting the buttons by the x of their centres. The search
    // is limited to the tool bar, so a button of the same name elsewhere is not measured. A button
    // that is not found would sort first, at -1.
    const auto order = [this] {
        std::vector<std::pair<float, std::string>> shown;
        for (const char* name : {"OnSettingsClick", "OnMenuClick", "DownloadApp"})
            shown.emplace_back(CentreOf(name, "ToolBar").x, name);
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (const auto& entry : shown)
            names.push_back(entry.second);
        return names;
    };
    const auto landscape = order();
    EXPECT_EQ(landscape, (std::vector<std::string>{"OnSettingsClick", "OnMenuClick", "DownloadApp"}));
    Run("screen 1080 1920");
    EXPECT_EQ(order(), landscape);
    Run("screen 1920 1080");
    EXPECT_EQ(order(), landscape);
}

TEST_F(PhoneScreenShape, ThePhoneExperienceStaysUprightOnAWideScreen) {
    Run("screen 1920 1080");
    EXPECT_EQ(Canvas(), (Engine::Vector2{1080, 1920}));
}

TEST_F(ScreenShape, TheBoardsPicturesArePaintedForTheSizeTheyAreDrawnAtInEveryLayout) {
    StartVsComputer(0, true);
    Play({3, 2});
    ASSERT_TRUE(WaitForTurn());
    // The board is built for the landscape layout and scaled to the others' width; each screen
    // has one canvas unit a pixel.
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Run("screen " + std::to_string(width) + " " + std::to_string(height));
        Run("wait 0.5");
        std::vector<std::pair<std::string, Engine::GameObject*>> pictures{{"board", app->world().FindObject("Board")}};
        // Pins whose image is disabled are left out, because only discs on show have a drawn size
        // to compare.
        for (Engine::Image* pin : app->world().FindObject("BoardField")->GetComponentsInChildren<Engine::Image>())
            if (pin->gameObject().name() == "Pin" && pin->enabled()) pictures.emplace_back("disc", &pin->gameObject());
        // Two drops by the player and two replies make four discs, and the board is the fifth
        // picture. Without this check, missing discs would pass unnoticed.
        ASSERT_GE(pictures.size(), 5u) << "the board and its four discs";
        for (const auto& [what, object] : pictures) {
            const Engine::Image& image = *object->GetComponent<Engine::Image>();
            const Engine::Rect r = object->transform().GetRect();
            // Both edges go through the transform, so the scale of the parents is included: a
            // rectangle 100 wide under a scale of 1.2 is drawn 120 wide, and its sprite must then
            // be 119 to 121 pixels wide.
            const float drawn = object->transform().LocalToWorld({r.xMax(), 0}).x - object->transform().LocalToWorld({r.x, 0}).x;
            ASSERT_NE(image.sprite, nullptr);
            EXPECT_NEAR(image.sprite->width(), drawn, 1.0f) << "the " << what << "'s pixels are drawn one to one";
        }
    }
}
