/*
 * Tests the board's views without the game screen: cells with their highlights and discs, the
 * pointer that drops a disc, and the line through a winning four. Each fixture builds by hand the
 * objects a template would supply, wires them into the component's public fields and then runs
 * frames. Cells have rows counted from the bottom and columns from the right, so x falls as the
 * column grows, which decides the signs in many expected values. The pointer and the line find
 * their cells through a FieldCells table that the fixture fills first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/device.h"
#include "engine/object/world.h"
#include "engine/toolkit/motion/position_tween.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/world_fixture.h"
#include "game/board/drop_pointer.h"
#include "game/board/game_field_cell_bw.h"
#include "game/board/win_line.h"

using namespace DravikGame;
using DravikCore::CellType;
using Engine::GameObject;
using Engine::Vector2;

namespace {

// A cell view with a highlight stretched over it, as the game screen's template makes it.
GameFieldCellBW& MakeCell(GameObject& parent, int row, int column) {
    GameObject& object = parent.world().CreateObject("Cell", &parent);
    object.transform().Place({0.5f, 0.5f}, {100, 100});
    GameObject& highlight = parent.world().CreateObject("Highlight", &object);
    highlight.transform().Stretch();
    highlight.AddComponent<Engine::Image>();
    GameObject& pin = parent.world().CreateObject("Pin", &object);
    auto& cell = object.AddComponent<GameFieldCellBW>();
    // The parts, the row and the column are set after the component is added, so whatever depends
    // on them has to be asked for afterwards, as the edge test does with UpdateCell.
    cell.highlightImg = &highlight;
    cell.cellPin = &pin.AddComponent<Engine::Image>();
    cell.row = row;
    cell.column = column;
    return cell;
}

class BoardView : public DravikTest::WorldTest {
protected:
    // The platform flag belongs to a shared device that outlives the test. The edge test leaves it
    // false, which would carry over to later tests in the same process.
    ~BoardView() override { Engine::Device::Current().SetMobilePlatform(true); }
    // Initialised from the world of the base class, which is complete before this member is made.
    GameObject& root = world.CreateObject("root");
};

}  // namespace

TEST_F(BoardView, EdgeCellsStretchTheirHighlightOutwardsByTenOnPhonesAndSevenOnTheWeb) {
    // Offsets are in units of the stretch and are multiplied by 10 or 7 below. A negative lower
    // left or a positive upper right pushes that corner outwards.
    struct Case {
        int row, column;
        Vector2 lowerLeft, upperRight;  // for m = 1
    };
    // Row 0 is the bottom, column 0 the right edge of the screen.
    const Case cases[] = {
        {0, 3, {0, -1}, {0, 0}},   // bottom
        {5, 3, {0, 0}, {0, 1}},    // top
        {2, 0, {0, 0}, {1, 0}},    // right edge
        {2, 6, {-1, 0}, {0, 0}},   // left edge
        {0, 6, {-1, -1}, {0, 0}},  // bottom left corner
        {5, 0, {0, 0}, {1, 1}},    // top right corner
        {0, 0, {0, -1}, {1, 0}},   // bottom right corner
        {3, 3, {0, 0}, {0, 0}},    // inner cells stay as they are
    };
    for (const bool mobile : {true, false}) {
        // Has to be set before UpdateCell, which picks the stretch by the platform.
        Engine::Device::Current().SetMobilePlatform(mobile);
        const float m = mobile ? 10.0f : 7.0f;
        for (const Case& c : cases) {
            // A new cell for each case, so no offset is left over from the one before.
            GameFieldCellBW& cell = MakeCell(root, c.row, c.column);
            cell.UpdateCell();
            const Engine::RectTransform& cover = cell.highlightImg->transform();
            // For row 0, column 6 this expects (-10, -10) on a phone and (-7, -7) on the web, with
            // the upper right corner left at zero.
            EXPECT_EQ(cover.offsetMin, c.lowerLeft * m) << c.row << "," << c.column << " mobile " << mobile;
            EXPECT_EQ(cover.offsetMax, c.upperRight * m) << c.row << "," << c.column << " mobile " << mobile;
        }
    }
}

TEST_F(BoardView, AColouredHighlightShowsTheMarkUntilItsColourIsReset) {
    GameFieldCellBW& cell = MakeCell(root, 1, 1);
    // Two separate sprites, so the checks can tell which picture the highlight shows.
    cell.highlightSprite = Engine::Sprite::Create("band", Engine::Bitmap(2, 2));
    cell.markSprite = Engine::Sprite::Create("mark", Engine::Bitmap(2, 2));
    cell.ResetColor();
    EXPECT_FALSE(cell.IsHighlightShown());

    const Engine::Color green{0, 0.5f, 0, 0.5f};
    // Taken before the colour is set, as the swelling moves these offsets for a while.
    const Engine::Vector2 restMin = cell.highlightImg->transform().offsetMin;
    cell.SetColor(green);
    EXPECT_TRUE(cell.IsHighlightShown());
    EXPECT_TRUE(cell.IsMarked());
    // No frame has run yet, so the alpha starts below its goal as soon as the colour is set.
    EXPECT_LT(cell.HighlightColor().a, green.a) << "the mark fades in";
    EXPECT_EQ(cell.highlightImg->GetComponent<Engine::Image>()->sprite, cell.markSprite);
    // Halfway through the appearance the left edge lies further out than at rest.
    Seconds(BaseFieldCell::APPEAR_TIME / 2);
    EXPECT_LT(cell.highlightImg->transform().offsetMin.x, restMin.x) << "and swells as it appears";
    // One and a half times the appearance has now passed, so colour and size must be final and can
    // be compared exactly.
    Seconds(BaseFieldCell::APPEAR_TIME);
    EXPECT_EQ(cell.HighlightColor(), green);
    EXPECT_EQ(cell.highlightImg->transform().offsetMin, restMin) << "then rests at its size";

    cell.ResetColor();
    EXPECT_FALSE(cell.IsHighlightShown());
    // Resetting also puts back the plain colour and sprite, so the next use of the highlight does
    // not show the old mark.
    EXPECT_EQ(cell.HighlightColor(), BaseFieldCell::HIGHLIGHT_COLOR);
    EXPECT_EQ(cell.highlightImg->GetComponent<Engine::Image>()->sprite, cell.highlightSprite);
    cell.SetAvailable(false);
    EXPECT_TRUE(cell.IsHighlightShown()) << "an unavailable cell is covered";
}

TEST_F(BoardView, CellsShowTheSidesDiscsAndTheMoveNumber) {
    // Each entry holds a disc type, its sprite and, last, the colour of the number drawn on it:
    // black for yellow and the default for red.
    auto pins = std::make_shared<PinsData>();
    for (auto type : {DravikModel::PinType::RED, DravikModel::PinType::YELLOW})
        pins->allPins.push_back(
            {type,
             Engine::Sprite::Create(PinTypeName(type), Engine::Bitmap(1, 1)),
             {},
             type == DravikModel::PinType::YELLOW ? Engine::Color{0, 0, 0, 1} : Engine::Color{}});
    auto look = std::make_shared<CellLook>();
    look->pins = pins;
    // The look maps sides to discs through this function, so PLAYER_2 leads to YELLOW and with it
    // to the sprite of that name and black digits.
    look->pinOf = [](CellType side) {
        return side == CellType::PLAYER_1 ? DravikModel::PinType::RED : DravikModel::PinType::YELLOW;
    };
    look->moveNumber = [](int, int) { return 12; };
    GameFieldCellBW& cell = MakeCell(root, 0, 0);
    GameObject& number = world.CreateObject("Number", &cell.gameObject());
    cell.moveNumberText = &number.AddComponent<Engine::Text>();
    // Set before SetState, which takes the disc, the number and its colour from here.
    cell.look = look;

    cell.SetState(CellType::PLAYER_2, true);
    EXPECT_TRUE(cell.cellPin->enabled());
    EXPECT_EQ(cell.cellPin->sprite->name, "YELLOW");
    EXPECT_EQ(cell.moveNumberText->GetText(), "12");
    EXPECT_EQ(cell.moveNumberText->color, (Engine::Color{0, 0, 0, 1})) << "dark numbers on light discs";

    // Emptying turns the image and the number off but leaves the sprite in place, so a test for an
    // empty cell must look at enabled or pinType and not at the sprite.
    cell.SetState(CellType::EMPTY, true);
    EXPECT_FALSE(cell.cellPin->enabled());
    EXPECT_FALSE(cell.moveNumberText->enabled());
    EXPECT_EQ(cell.cellPin->sprite->name, "YELLOW") << "an empty cell keeps its picture";
    EXPECT_EQ(cell.pinType, CellType::EMPTY);
}

namespace {

// A pointer over a board of one cell at (300, -200) in the pointer's parent's coordinates.
class Pointer : public BoardView {
protected:
    Pointer() {
        GameObject& cellObject = MakeCell(root, 0, 0).gameObject();
        cellObject.transform().SetLocalPosition({300, -200});
        cells.Set(0, 0, cellObject.GetComponent<BaseFieldCell>());
        GameObject& object = world.CreateObject("Pointer", &root);
        object.transform().Place({0.5f, 0.5f}, {200, 100});
        // The height of 400 set here is the one the pointer must come back to after each drop.
        object.transform().SetLocalPosition({50, 400});
        world.CreateObject("Disc", &object).AddComponent<Engine::Image>();
        object.AddComponent<Engine::PositionTween>();
        pointer = &object.AddComponent<DropPointer>();
        // 700 is the width of the field; half of it, 350, goes into the x of a drop.
        pointer->Init(cells, 700, true);
    }
    // Built before the constructor's body runs, which fills it and hands it to Init.
    FieldCells cells{1, 1};
    DropPointer* pointer = nullptr;
};

}  // namespace

TEST_F(Pointer, FallsOntoTheCellThenRestsHiddenShowingTheOtherSidesDisc) {
    EXPECT_FALSE(pointer->IsActive()) << "hidden when created";
    EXPECT_EQ(pointer->offset, 50.0f) << "a quarter of its width";
    pointer->Show();
    int calls = 0;
    pointer->MakeDropAnimation(0, 0, CellType::PLAYER_1, [&] { ++calls; });
    const Engine::PositionTween& tween = *pointer->tweener;
    // x = cell.x - offset + fieldWidth / 2, drifting 4 units left; y ends at cell.y + 1 + offset.
    EXPECT_EQ(tween.from, (Vector2{600, 400}));
    // 300 - 50 + 350 gives the 600 above, and the drift makes it 596; -200 + 1 + 50 gives -149.
    EXPECT_EQ(tween.to, (Vector2{596, -149}));
    Frames(1);
    EXPECT_TRUE(pointer->IsDropping());
    // The margin is about three frames, enough for the last step to land after the duration.
    Seconds(tween.duration + 0.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(pointer->IsActive());
    EXPECT_FALSE(pointer->IsDropping());
    EXPECT_NEAR(pointer->GetTransform().LocalPosition().y, 400, 1e-3f) << "back at rest";
    // After a drop the pointer turns to the other side by itself; the second drop below turns it
    // back.
    EXPECT_EQ(pointer->Type(), CellType::PLAYER_2);

    // The board moves and shrinks (another layout): the pointer rests above it all the same.
    root.transform().SetLocalPosition(root.transform().LocalPosition() + Vector2{100, -300});
    // The local height must still come out as 400, so the resting place has to follow the parent's
    // position and scale and not a point on the canvas.
    root.transform().scale = {0.5f, 0.5f};
    pointer->Show();
    int second = 0;
    pointer->MakeDropAnimation(0, 0, CellType::PLAYER_2, [&] { ++second; });
    Seconds(tween.duration + 0.05f);
    // The first callback stays at one call although the same tween ran again, so a drop's callback
    // is removed once it is done.
    EXPECT_EQ(calls, 1) << "the listeners of a drop go with it";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(pointer->Type(), CellType::PLAYER_1);
    EXPECT_NEAR(pointer->GetTransform().LocalPosition().y, 400, 1e-3f);
}

namespace {

// A full board of six rows and seven columns, with an overlay that holds the line as its child.
class Line : public BoardView {
protected:
    Line() {
        // Cells a 100 apart, as [row, column] -> (x = -100 * column, y = 100 * row).
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c) {
                GameFieldCellBW& cell = MakeCell(root, r, c);
                cell.gameObject().transform().SetLocalPosition({-100.0f * c, 100.0f * r});
                cells.Set(r, c, &cell);
            }
        GameObject& overlay = world.CreateObject("Overlay", &root);
        overlay.transform().Stretch();
        line = &overlay.AddComponent<WinLine>();
        line->winLineTemplate = [](GameObject& parent) -> GameObject& {
            GameObject& image = parent.world().CreateObject("Line", &parent);
            // The pivot is at the middle of the left end and the width starts at 0, so the image
            // turns about the first cell's centre and grows away from it.
            image.transform().Place({0.5f, 0.5f}, {0, 4}, {}, {0, 0.5f});
            return image;
        };
        line->blockField = [this](bool blocked) { fieldBlocked = blocked; };
    }
    // Four cells from a start in equal steps: Four(0, 3, 1, -1) gives (0, 3), (1, 2), (2, 1) and
    // (3, 0). Nothing checks the board's limits, so the caller picks a start that fits.
    static std::vector<DravikCore::DravikCell> Four(int row, int column, int dRow, int dColumn) {
        std::vector<DravikCore::DravikCell> four;
        for (int i = 0; i < 4; ++i)
            four.emplace_back(row + i * dRow, column + i * dColumn);
        return four;
    }
    FieldCells cells{6, 7};
    WinLine* line = nullptr;
    bool fieldBlocked = false;
};

}  // namespace

TEST_F(Line, RunsFromTheFirstToTheLastCellAtTheUnsignedAngle) {
    struct Case {
        std::vector<DravikCore::DravikCell> four;
        float angle;
        float length;
    };
    // Three steps of 100 separate the first and last centres. Growing columns run to the left, so
    // the step (1, 1) goes 300 left and 300 up, which is 135 degrees and 300 times the root of 2.
    const Case cases[] = {
        {Four(0, 0, 0, 1), 180, 300},  // leftwards on screen
        {Four(0, 3, 0, -1), 0, 300},   // rightwards
        {Four(1, 2, 1, 0), 90, 300},   // upwards
        {Four(0, 0, 1, 1), 135, 300 * std::sqrt(2.0f)},
        {Four(0, 3, 1, -1), 45, 300 * std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        // The cells must be given first: without a list the line has no length, as the last test
        // shows.
        line->InitWinLineData(c.four, cells);
        EXPECT_NEAR(line->PrepareWinLine(-1), c.length, 1e-3f);
        ASSERT_TRUE(line->winLineImage);
        EXPECT_NEAR(line->winLineImage->transform().rotation, c.angle, 1e-3f);
        EXPECT_EQ(line->winLineImage->transform().LocalPosition(),
                  cells.At(c.four[0].Row, c.four[0].Column)->GetCellRect().LocalPosition());
    }
    // Five lines were prepared in a row; the children are counted after a frame has run.
    Frames(1);
    EXPECT_EQ(line->gameObject().children().size(), 1u) << "a new line replaces the previous one";
}

TEST_F(Line, GrowsToItsFullLengthInAQuarterSecondWithTheBoardBlocked) {
    line->InitWinLineData(Four(0, 0, 1, 0), cells);
    line->ShowWinLine(true, 0.25f);
    EXPECT_TRUE(fieldBlocked);
    // Three frames are 0.05 of the 0.25 s, so the line must be under way but not complete.
    Frames(3);
    const float early = line->winLineImage->transform().SizeDelta().x;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 300.0f);
    // Goes well past the quarter second, so growth that overshot or never ended would show.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(line->winLineImage->transform().SizeDelta().x, 300.0f);
    EXPECT_EQ(line->winLineImage->transform().SizeDelta().y, WinLine::THICKNESS);
    EXPECT_FALSE(line->IsGrowing()) << "the growing stopped by itself";

    // The ends are the first and last cells of the list, in the order it was given.
    EXPECT_EQ(line->GetLineStart(), DravikModel::Coord(0, 0));
    EXPECT_EQ(line->GetLineEnd(), DravikModel::Coord(3, 0));
    line->Remove();
    line->Reset();
    Frames(1);
    EXPECT_TRUE(line->gameObject().children().empty());
    EXPECT_FALSE(line->GetLineStart().has_value());
    EXPECT_EQ(line->PrepareWinLine(-1), 0.0f) << "no list, no line";
}
