/*
 * Draws the tutorial's sample pictures out of ordinary UI objects with fixed positions and made-up
 * game data. Page creates the box and hands it to the painter of that page, which fills it with
 * boards, panels, buttons and captions. MiniBoard turns rows and columns into positions, so
 * painters place discs, marks and win lines by cell. The small helpers above the painters share
 * the look of texts, panels and round buttons. Nothing here keeps state between calls: once drawn,
 * a picture lives only in its object tree.
 */
#include "ui/windows/tutorial/tutorial_pictures.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/media/art/board_art.h"
#include "engine/media/art/disc_art.h"
#include "engine/media/art/marker_art.h"
#include "engine/object/world.h"
#include "game/board/base_field_cell.h"
#include "game/controller/dravik_controller.h"
#include "ui/kit/game_art.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_kit.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI::TutorialPictures {
namespace {

namespace Frame = PopupFrame;
using Engine::Color;
using Engine::FontFace;
using Engine::GameObject;
using Engine::HorizontalAlign;
using Engine::Vector2;
using Engine::Art::DiscColor;
using Engine::Art::Icon;
using Engine::Art::PanelStyle;

// The game's default colours: player one red, player two yellow.
constexpr DiscColor ONE = DiscColor::RED;
constexpr DiscColor TWO = DiscColor::YELLOW;
// Shared by the button's drawing and by the layout that seats it above the bottom edge, so both
// change together.
constexpr float ACTION_BUTTON = 170;
// Discs the cancel button takes back are shown faded.
constexpr float TAKEN_BACK_ALPHA = 0.35f;

// A disc to draw at a cell, with row 0 at the bottom. Alpha comes last with a default, so lists
// name it only for faded discs.
struct Disc {
    int row;
    int column;
    DiscColor color;
    float alpha = 1.0f;
};

// A small board of the game's look; its holes are found by row (0 at the bottom) and column (0 at
// the left), in the board's top-left coordinates.
class MiniBoard {
public:
    // The height is 0.86 of the width, a ratio the painters repeat when they place a board by its
    // edge; change it in all of them. The layout is computed on whole units, so a width of 860
    // gives 739.6 for the object but 739 for the layout.
    MiniBoard(GameObject& parent, Vector2 centre, float width)
        : size_{width, width * 0.86f},
          object_(Kit::PlaceCentred(parent, "Board", centre, size_)),
          layout_(Engine::Art::LayoutBoard(static_cast<int>(size_.x), static_cast<int>(size_.y), 1.0f)),
          disc_(static_cast<float>(Engine::Art::DiscSizeForHole(layout_.holeRadius))) {
        Frame::Picture(object_, GameArt::Board(size_));
    }

    Vector2 Size() const { return size_; }
    float DiscSize() const { return disc_; }
    Vector2 Hole(int row, int column) const {
        const Engine::Art::Point p = layout_.HoleCenter(row, column);
        return {p.x, p.y};
    }
    // A hole's centre in the coordinates of the board's parent.
    Vector2 HoleInParent(int row, int column, Vector2 centre) const {
        // `centre` must be the one the board was built with, as the board does not store it. Half
        // the size is taken off to reach the top-left corner, from which Hole measures: a 520 wide
        // board centred at x 440 starts at 180.
        return centre - size_ * 0.5f + Hole(row, column);
    }

    void Add(const std::vector<Disc>& discs) {
        for (const Disc& d : discs)
            Frame::Picture(Kit::PlaceCentred(object_, "Disc", Hole(d.row, d.column), {disc_, disc_}),
                           GameArt::Disc(d.color, disc_), Color{}.WithAlpha(d.alpha));
    }

    // The glowing line over four in a row, from the middle of one end's hole to the other's.
    void WinLine(int fromRow, int fromColumn, int toRow, int toColumn) {
        // The line's thickness, also added to its length below so that it reaches half a thickness
        // past the centre of each end hole.
        const float glow = 0.4f * layout_.pitchX;
        const Vector2 a = Hole(fromRow, fromColumn), b = Hole(toRow, toColumn);
        const Vector2 along = b - a;
        GameObject& line =
            Kit::PlaceCentred(object_, "WinLine", (a + b) * 0.5f, {along.Length() + glow, glow});
        // Rotations are counter-clockwise with y up; the board's coordinates have y down.
        line.transform().rotation = std::atan2(-along.y, along.x) * 180.0f / std::numbers::pi_v<float>;
        // Sliced drawing stretches the middle of the sprite and keeps its end caps in shape,
        // whatever the length of the line.
        Frame::Picture(line, GameArt::WinLine(glow)).type = Engine::Image::Type::Sliced;
    }

    // Overlays over single holes: the column highlight or a hint's mark.
    void Mark(const std::vector<std::pair<int, int>>& cells, const std::string& name, Color tint,
              Engine::SpriteRef (*look)(float size, float holeFraction)) {
        // The overlay is a square as wide as the column pitch. The hole's radius is passed as a
        // fraction of that side, so the sprite can match the hole at any board size. One sprite
        // serves all the cells.
        const float cell = layout_.pitchX;
        const Engine::SpriteRef sprite = look(cell, layout_.holeRadius / cell);
        for (auto [row, column] : cells)
            Frame::Picture(Kit::PlaceCentred(object_, name, Hole(row, column), {cell, cell}), sprite, tint);
    }

private:
    // Members are initialised in this order, and each step uses earlier ones: the object needs the
    // size, the layout needs the size and the disc needs the layout. Don't reorder them. The
    // object is held by reference, so a MiniBoard can be returned by value and still draw on the
    // same board.
    Vector2 size_;
    GameObject& object_;
    Engine::Art::BoardLayout layout_;
    float disc_;
};

// A fixed, untranslated text such as a clock or a score, kept on one line. Translated phrases go
// through PhraseLine instead.
Engine::Text& Caption(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size,
                      const std::string& text, float fontSize, FontFace face, Color color,
                      HorizontalAlign align) {
    Engine::Text& label =
        *Kit::Label(parent, name, topLeft, size, text, fontSize, face, color).GetComponent<Engine::Text>();
    label.horizontalAlign = align;
    label.wrap = false;
    return label;
}

// A phrase on one line, shrunk to fit its box when a language needs more room.
Engine::Text& PhraseLine(GameObject& parent, const std::string& phrase, Vector2 topLeft, Vector2 size,
                         float fontSize, FontFace face, Color color, HorizontalAlign align) {
    // The phrase key doubles as the object's name.
    GameObject& object = Frame::PhraseText(parent, phrase, phrase, topLeft, size, fontSize, face, color);
    Engine::Text& text = *Frame::TextOf(object);
    text.wrap = false;
    text.horizontalAlign = align;
    return text;
}

// The round face of a hint or cancel button with its counter badge, as the game screen shows it.
void ActionButton(GameObject& parent, const std::string& name, Vector2 centre, Icon icon,
                  const std::string& count) {
    constexpr float BADGE = 64;
    GameObject& face = Kit::PlaceCentred(parent, name, centre, {ACTION_BUTTON, ACTION_BUTTON});
    Frame::Picture(face, GameArt::RoundButton(PanelStyle::SecondaryButton, ACTION_BUTTON));
    // Positions from here on are local to the face. The icon sits 3 above the middle and takes
    // half the width.
    Frame::Glyph(face, "Icon", icon, {ACTION_BUTTON / 2, ACTION_BUTTON / 2 - 3}, ACTION_BUTTON / 2, Color{});
    // The badge's centre is at (140, 30) on the 170 wide face. With a half size of 32 it sticks
    // out 2 past the top and right edges.
    GameObject& badge = Kit::PlaceCentred(face, "Badge", {ACTION_BUTTON - 30, 30}, {BADGE, BADGE});
    Frame::Picture(badge, GameArt::Badge(BADGE));
    Kit::AddText(Kit::Fill(badge, "Count"), count, 32, FontFace::MonoBold);
}

// A round button face with an icon, for the replay controls.
void RoundFace(GameObject& parent, Vector2 centre, Icon icon, float size) {
    GameObject& face = Kit::PlaceCentred(parent, "Control", centre, {size, size});
    Frame::Picture(face, GameArt::RoundButton(PanelStyle::SecondaryButton, size));
    // Sizes scale with the face, but the lift of 2 is fixed: a 100 wide control gets a 45 wide
    // icon centred at (50, 48).
    Frame::Glyph(face, "Icon", icon, {size / 2, size / 2 - 2}, size * 0.45f, Color{});
}

GameObject& Panel(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size,
                  PanelStyle style = PanelStyle::Panel) {
    GameObject& panel = Kit::Place(parent, name, topLeft, size);
    Kit::Dress(panel, style);
    return panel;
}

// Page 1: four in a row on a diagonal, with the winning line.
void Rules(GameObject& picture) {
    const Vector2 centre = SIZE * 0.5f;
    MiniBoard board(picture, centre, 860);
    // A position that play can reach: every disc rests on the floor or on another disc, and player
    // one has six discs to player two's five, having moved first and last. Keep both true when
    // changing the sample.
    board.Add({{0, 1, ONE},
               {0, 2, TWO},
               {1, 2, ONE},
               {0, 3, TWO},
               {1, 3, ONE},
               {2, 3, ONE},
               {0, 4, ONE},
               {1, 4, TWO},
               {2, 4, TWO},
               {3, 4, ONE},
               {0, 5, TWO}});
    // Runs through player one's discs at (0,1), (1,2), (2,3) and (3,4). Both ends must match the
    // list above, as WinLine does not check the cells.
    board.WinLine(0, 1, 3, 4);
}

// One player's panel of the game screen: disc (with the turn ring when it is that side's turn), name,
// clock and move count.
void PlayerPanel(GameObject& picture, Vector2 topLeft, DiscColor color, const std::string& name,
                 const std::string& clock, const std::string& moves, bool toMove) {
    // The ring's size is derived from the disc's by the ring art's own fraction, so the disc fits
    // inside it.
    constexpr float DISC = 80, RING = DISC / Engine::Art::kTurnRingDiscFraction;
    const Vector2 size{420, 220};
    GameObject& panel = Panel(picture, "PlayerPanel", topLeft, size);
    // Room for the ring is kept even when it is not drawn, so that discs and texts line up in both
    // panels.
    const Vector2 icon{30 + RING / 2, size.y / 2};
    if (toMove) Frame::Picture(Kit::PlaceCentred(panel, "Ring", icon, {RING, RING}), GameArt::TurnRing(RING));
    Frame::Picture(Kit::PlaceCentred(panel, "Pin", icon, {DISC, DISC}), GameArt::Disc(color, DISC));
    // The text starts 20 past the ring's right edge, which is at 30 + RING, and stops 24 before
    // the panel's edge.
    const float left = 50 + RING, width = size.x - left - 24;
    PhraseLine(panel, name, {left, 22}, {width, 64}, 48, FontFace::Bold, Palette::TEXT,
               HorizontalAlign::Left);
    Caption(panel, "Clock", {left, 94}, {width, 52}, clock, 42, FontFace::MonoBold, Palette::TEXT,
            HorizontalAlign::Left);
    // The label gives up the last 60 of the width to the move count, which is right-aligned over
    // the same line.
    PhraseLine(panel, "steps", {left, 152}, {width - 60, 46}, 32, FontFace::Regular, Palette::TEXT_SECONDARY,
               HorizontalAlign::Left);
    Caption(panel, "Moves", {left, 150}, {width, 48}, moves, 40, FontFace::MonoBold, Palette::TEXT,
            HorizontalAlign::Right);
}

// Page 2: the two players' panels, and the disc held over a lit column of the board.
void GameElements(GameObject& picture) {
    // The panels are 420 wide, at 0 and at 460, which leaves a gap of 40. Two moves each match the
    // four discs on the board below, and with equal counts it is player one's turn, hence the
    // ring.
    PlayerPanel(picture, {0, 0}, ONE, "you", "00:12", "2", true);
    PlayerPanel(picture, {SIZE.x - 420, 0}, TWO, "vs_ai", "00:08", "2", false);
    const float width = 520;
    // Placed from the bottom up: the board is 447.2 high and ends 10 above the box's edge, so its
    // top is near 303, clear of the panels that end at 220.
    const Vector2 centre{SIZE.x / 2, SIZE.y - width * 0.86f / 2 - 10};
    MiniBoard board(picture, centre, width);
    board.Add({{0, 3, ONE}, {1, 3, TWO}, {0, 2, ONE}, {0, 4, TWO}});
    constexpr int COLUMN = 4;
    std::vector<std::pair<int, int>> column;
    // Lights the whole column, including the cell that already holds a disc.
    for (int row = 0; row < Engine::Art::BoardLayout::kRows; ++row)
        column.emplace_back(row, COLUMN);
    board.Mark(column, "Highlight", BaseFieldCell::HIGHLIGHT_COLOR, GameArt::CellHighlight);
    const float disc = board.DiscSize();
    // Only x is taken from the hole, so any row would do. The disc hangs over the lit column with
    // its lower edge 12 above the board.
    const Vector2 held{board.HoleInParent(0, COLUMN, centre).x,
                       centre.y - board.Size().y / 2 - disc / 2 - 12};
    Frame::Picture(Kit::PlaceCentred(picture, "FieldPointer", held, {disc, disc}), GameArt::Disc(ONE, disc));
}

// The board of pages 3 and 4 above the button the page is about.
MiniBoard BoardOverButton(GameObject& picture, const std::string& button, Icon icon,
                          const std::string& count) {
    const float width = 620;
    // The board covers 20 to 553 and the button 570 to 740, so about 17 stays free between them. A
    // wider board would run into the button.
    MiniBoard board(picture, {SIZE.x / 2, 20 + width * 0.86f / 2}, width);
    ActionButton(picture, button, {SIZE.x / 2, SIZE.y - 20 - ACTION_BUTTON / 2}, icon, count);
    return board;
}

// Page 3: the hint marks the two cells that complete player one's row.
void Hints(GameObject& picture) {
    MiniBoard board = BoardOverButton(picture, "HintButton", Icon::Hint, "3");
    // Three discs each, so player one is to move. The marked cells are in the bottom row at either
    // end of the three red discs, so both can be played at once and either makes four.
    board.Add({{0, 2, ONE}, {0, 3, ONE}, {0, 4, ONE}, {1, 2, TWO}, {1, 3, TWO}, {2, 3, TWO}});
    board.Mark({{0, 1}, {0, 5}}, "HintMark", DravikController::HINT_COLOR, GameArt::HintMark);
}

// Page 4: the last move and the reply to it fade away.
void Cancels(GameObject& picture) {
    MiniBoard board = BoardOverButton(picture, "CancelButton", Icon::Cancel, "2");
    // The two faded discs lie on top of their columns, so the position without them is still a
    // valid one, with two discs each and player one to move again.
    board.Add({{0, 3, ONE},
               {1, 3, TWO},
               {0, 4, ONE},
               {0, 2, TWO},
               {2, 3, ONE, TAKEN_BACK_ALPHA},
               {1, 4, TWO, TAKEN_BACK_ALPHA}});
}

// Page 5: the statistics of one level and the rating.
void Statistics(GameObject& picture) {
    const Vector2 size{820, 690};
    GameObject& panel = Panel(picture, "StatsPanel", {(SIZE.x - size.x) / 2, (SIZE.y - size.y) / 2}, size);
    const char* levels[] = {"novice", "amateur", "experienced", "master"};
    constexpr float PAD = 24, GAP = 10;
    // Four tabs share what two pads and three gaps leave: (820 - 48 - 30) / 4 = 185.5.
    const float tab = (size.x - 2 * PAD - 3 * GAP) / 4;
    for (int i = 0; i < 4; ++i) {
        const bool chosen = i == 2;
        GameObject& face = Panel(panel, "Tab", {PAD + i * (tab + GAP), PAD}, {tab, 80},
                                 chosen ? PanelStyle::PrimaryButton : PanelStyle::SecondaryButton);
        PhraseLine(face, levels[i], {10, 10}, {tab - 20, 60}, 34, FontFace::Bold,
                   chosen ? Palette::PRIMARY_TEXT : Palette::TEXT, HorizontalAlign::Center);
    }
    // The sample adds up, and should keep doing so: 15 won, 7 lost and 2 drawn make 24 games.
    const std::pair<const char*, const char*> rows[] = {{"all_games", "24"},
                                                        {"won_games", "15"},
                                                        {"lost_games", "7"},
                                                        {"draw_games", "2"},
                                                        {"best_time", "01:12"}};
    // Five rows of 80 take y from 140 to 540, and the trophy and rating below are placed from that
    // final value, so an added row pushes them down.
    float y = 140;
    for (const auto& [phrase, value] : rows) {
        PhraseLine(panel, phrase, {40, y}, {500, 64}, 42, FontFace::Regular, Palette::TEXT_SECONDARY,
                   HorizontalAlign::Left);
        Caption(panel, "Value", {560, y}, {size.x - 600, 64}, value, 44, FontFace::MonoBold, Palette::TEXT,
                HorizontalAlign::Right);
        y += 80;
    }
    // Trophy and rating share the middle line y + 55, which is 595 here. The trophy ends at 110
    // and the text starts at 130.
    Frame::Glyph(panel, "Trophy", Icon::Trophy, {40 + 35, y + 55}, 70, Frame::GOLD);
    Engine::Text& rating = PhraseLine(panel, "your_rating", {130, y + 20}, {size.x - 170, 70}, 48,
                                      FontFace::Bold, Frame::GOLD, HorizontalAlign::Left);
    // The number is passed as an argument, so the phrase decides where it stands in the sentence.
    if (LocalizedTextMesh* mesh = Frame::PhraseOf(rating.gameObject())) mesh->SetArg("1452", 0);
}

// Page 6: a finished game goes from the result window into the saved games, and plays again.
void Saving(GameObject& picture) {
    GameObject& save =
        Panel(picture, "SaveButton", {(SIZE.x - 480) / 2, 0}, {480, 120}, PanelStyle::PrimaryButton);
    PhraseLine(save, "save_history", {12, 12}, {456, 96}, 48, FontFace::Bold, Palette::PRIMARY_TEXT,
               HorizontalAlign::Center);
    GameObject& arrow = Kit::PlaceCentred(picture, "Arrow", {SIZE.x / 2, 160}, {56, 56});
    // Positive angles turn counter-clockwise, so -90 makes the right-pointing arrow point down,
    // from the button to the saved row.
    arrow.transform().rotation = -90;
    Frame::Picture(arrow, GameArt::Icon(Icon::ArrowRight, 56), Palette::TEXT_SECONDARY);

    const Vector2 rowSize{820, 140};
    GameObject& row = Panel(picture, "HistoryRow", {(SIZE.x - rowSize.x) / 2, 200}, rowSize);
    constexpr float DISC = 76;
    Frame::Picture(Kit::PlaceCentred(row, "Pin", {30 + DISC / 2, rowSize.y / 2}, {DISC, DISC}),
                   GameArt::Disc(ONE, DISC));
    // The second disc is centred 0.6 of a disc after the first (113.6 against 68), so the two
    // overlap by about 30.
    Frame::Picture(Kit::PlaceCentred(row, "Pin", {30 + DISC * 1.1f, rowSize.y / 2}, {DISC, DISC}),
                   GameArt::Disc(TWO, DISC));
    // 30 past the right edge of the second disc: 30 + 1.6 * 76 = 151.6, then 181.6.
    const float left = 60 + 1.6f * DISC;
    PhraseLine(row, "you", {left, 14}, {430, 56}, 44, FontFace::Bold, Palette::TEXT, HorizontalAlign::Left);
    PhraseLine(row, "vs_ai", {left, 72}, {430, 54}, 38, FontFace::Regular, Palette::TEXT_SECONDARY,
               HorizontalAlign::Left);
    Caption(row, "Score", {rowSize.x - 180, 30}, {150, 80}, "1:0", 56, FontFace::MonoBold, Frame::GOLD,
            HorizontalAlign::Right);

    const float width = 290;
    // The board takes 360 to about 609, between the saved row that ends at 340 and the controls
    // that start at 650.
    const Vector2 centre{SIZE.x / 2, 360 + width * 0.86f / 2};
    MiniBoard board(picture, centre, width);
    // Seven moves in turn: player one fills column 3 up to row 3 and wins, while player two has
    // three discs in column 4.
    board.Add({{0, 3, ONE}, {0, 4, TWO}, {1, 3, ONE}, {1, 4, TWO}, {2, 3, ONE}, {2, 4, TWO}, {3, 3, ONE}});
    board.WinLine(0, 3, 3, 3);
    constexpr float CONTROL = 100, STEP = 124;
    const Icon controls[] = {Icon::First, Icon::ArrowLeft, Icon::Play, Icon::ArrowRight, Icon::Last};
    // Offsets of -2 to 2 steps centre the five controls, from x 192 to 688, with 24 between
    // neighbours.
    for (int i = 0; i < 5; ++i)
        RoundFace(picture, {SIZE.x / 2 + (i - 2) * STEP, SIZE.y - CONTROL / 2 - 10}, controls[i], CONTROL);
}

}  // namespace

GameObject& Page(GameObject& parent, int page, Vector2 centre) {
    GameObject& picture = Kit::PlaceCentred(parent, "Picture", centre, SIZE);
    using Painter = void (*)(GameObject&);
    // The order is the page order and must match the titles in TutorialScreen::GetTitleByPage.
    static constexpr Painter painters[] = {Rules, GameElements, Hints, Cancels, Statistics, Saving};
    // Pages count from 1 and the array from 0. Page 0 or 7 paints nothing, but the box is still
    // returned.
    if (page >= 1 && page <= static_cast<int>(std::size(painters))) painters[page - 1](picture);
    return picture;
}

}  // namespace DravikGame::UI::TutorialPictures
