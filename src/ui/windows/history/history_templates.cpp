/*
 * Builds the object trees of the saved games list and of the replay, and hands each tree to the
 * component that runs it. Each screen template picks its layout once from the canvas it is opened
 * on, creates the objects, and notes the ones the component needs in a Parts record. The component
 * is added when that record is full, and the buttons are wired last, because the wiring needs both
 * the component and the buttons. The row templates are passed on as functions, so that rows are
 * made later, one at a time. Positions are worked out by hand in canvas units, many of them from
 * the block above.
 */
#include "ui/windows/history/history_templates.h"

#include "engine/object/focus.h"
#include "engine/object/world.h"
#include "engine/toolkit/widgets/canvas_fit.h"
#include "engine/toolkit/widgets/layout_group.h"
#include "engine/toolkit/widgets/mask.h"
#include "engine/toolkit/widgets/scroll_rect.h"
#include "ui/board/board_pieces.h"
#include "ui/kit/game_art.h"
#include "ui/kit/palette.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/history/history_list_item.h"
#include "ui/windows/history/history_list_screen.h"
#include "ui/windows/history/history_step_item.h"
#include "ui/windows/history/history_view_screen.h"

namespace DravikGame::UI {
namespace {

namespace Frame = PopupFrame;
using Engine::Button;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Art::Icon;

// Distances are in the units of the world's reference size. MARGIN is the space kept at the
// screen's edges and is halved on each side of the gap between two neighbouring panels.
constexpr float MARGIN = 40;
// Serves both as the height of the list's row template and as the rowHeight given to the list
// screen, so that the two cannot differ.
constexpr float LIST_ROW = 130;
constexpr float STEP_ROW = 84;
constexpr float ROUND_BUTTON = 130;
constexpr float REVIEW_ROW = 90;

bool IsPortrait(const GameObject& parent) {
    // A square canvas counts as landscape, because the height has to be strictly greater.
    return parent.world().referenceSize.y > parent.world().referenceSize.x;
}

// An object laid out by anchors (fractions of the parent, y up) and corner offsets.
GameObject& Anchored(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    // The offsets move the lower left and upper right corners away from their anchors, so an inset
    // from the right or the top is negative. With anchors {0, 0} and {1, 1}, offsets {6, 6} and
    // {-6, -6} leave 6 units free on each side. Equal anchors on one axis give a fixed size on it,
    // namely the difference of the two offsets.
    GameObject& object = parent.world().CreateObject(name, &parent);
    Engine::RectTransform& t = object.transform();
    t.anchorMin = anchorMin;
    t.anchorMax = anchorMax;
    t.offsetMin = offsetMin;
    t.offsetMax = offsetMax;
    return object;
}

// The screens' colours: their fill is the middle colour of the game's background gradient, and
// their panels are the game's panels (white at 12 % with a border of white at 25 %) worked out over
// that fill, so that they are drawn opaque: blending large translucent pictures is what a frame
// drawn in software spends most on.
constexpr Engine::Color SCREEN_FILL = Engine::Color::Hex(0x15396D);
// Worked out for red: 0x15 is 21, and 21 + 0.12 * (255 - 21) is about 49, which is 0x31. A change
// of SCREEN_FILL means working out this colour and the border again.
constexpr Engine::Color PANEL_FILL = Engine::Color::Hex(0x31517F);
// Mixed over SCREEN_FILL and not over PANEL_FILL: for red, 21 + 0.25 * 234 is about 80, which is
// 0x50.
constexpr Engine::Color PANEL_BORDER = Engine::Color::Hex(0x506B92);
constexpr float PANEL_RADIUS = 28, PANEL_BORDER_WIDTH = 2;

// The border is a full rounded rectangle in the border colour, and a second one, inset by the
// border's width, covers its middle. The inner radius is smaller by the same width, 26 against 28,
// which keeps the border equally thick round the corners. Both callers add the panel before its
// contents, so that PanelFill comes first among the children.
void Panel(GameObject& object) {
    Kit::AddShape(object, PANEL_BORDER, Engine::Image::Shape::RoundedRectangle, PANEL_RADIUS);
    GameObject& inside = Kit::Fill(object, "PanelFill");
    inside.transform().Stretch(PANEL_BORDER_WIDTH);
    Kit::AddShape(inside, PANEL_FILL, Engine::Image::Shape::RoundedRectangle,
                  PANEL_RADIUS - PANEL_BORDER_WIDTH);
}

// The window's root: unlike a popup's it has no dimmed backdrop, which the opaque screen would
// hide anyway. The keyboard moves between its own controls.
GameObject& ScreenRoot(GameObject& parent) {
    GameObject& root = Kit::Fill(parent, "window");
    root.AddComponent<Engine::FocusScope>();
    return root;
}

// A screen over the whole canvas on the game's background, with its title and close button.
GameObject& Screen(GameObject& root, const std::string& title) {
    // The size is fixed when the screen is created. Both templates later read it back through
    // SizeDelta() as the size of the canvas they lay out for.
    const Vector2 canvas = root.world().referenceSize;
    GameObject& screen = Kit::Place(root, "Card", {0, 0}, canvas);
    // Opaque, it also catches the pointer, so that nothing below can be pressed.
    Kit::AddShape(screen, SCREEN_FILL);
    // A canvas that turns shows the screen whole in its middle, until it is opened again.
    screen.AddComponent<Engine::CanvasFit>().centre = true;
    // The replay looks this child up under the name "Title" to hide it, so the name matters.
    Frame::Title(screen, title, 30);
    return screen;
}

// Text on one line that shrinks to fit its box, down to half the given size: 44 may become 22. It
// starts empty, and its words come from Kit::Localize or from the component that holds it. Callers
// that need other limits change them on the returned text.
Engine::Text& TextIn(GameObject& object, float size, Engine::HorizontalAlign align,
                     Engine::FontFace face = Engine::FontFace::Regular, Engine::Color color = Palette::TEXT) {
    Engine::Text& text = Kit::AddText(object, "", size, face, color);
    text.horizontalAlign = align;
    text.wrap = false;
    text.bestFit = true;
    text.bestFitMaxSize = static_cast<int>(size);
    text.bestFitMinSize = static_cast<int>(size / 2);
    return text;
}

// A scrolling list inside a panel: the clipped viewport with the ScrollRect, and its content
// anchored at the top.
struct ScrollList {
    Engine::ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
};
// The object passed in becomes the panel itself, so the caller has to place it first. The viewport
// lies 10 units inside it, which keeps the rows off the rounded border.
ScrollList MakeScrollList(GameObject& panel) {
    Panel(panel);
    GameObject& viewport = Kit::Fill(panel, "Viewport");
    viewport.transform().Stretch(10);
    // The viewport takes the drags that begin between rows.
    Kit::AddShape(viewport, Engine::Color::Hex(0xFFFFFF, 0.0f));
    auto& scroll = viewport.AddComponent<Engine::ScrollRect>();
    // Both anchors lie on the viewport's top edge and the offsets are zero, so the content is as
    // wide as the viewport and has no height yet. Its height has to come from whatever fills the
    // list.
    GameObject& content = Anchored(viewport, "Content", {0, 1}, {1, 1});
    scroll.content = &content;
    return {&scroll, &content};
}

Button& RoundButton(GameObject& parent, const std::string& name, Vector2 centre, Icon icon,
                    float size = ROUND_BUTTON) {
    Button& button = Kit::MakeButton(parent, name, centre, {size, size}, Kit::ButtonStyle::Round);
    // The icon takes 45 % of the button: 58.5 units on one of 130. The replay makes its play and
    // stop sprites with the same factor, so a change here has to be made there too.
    Kit::AddIcon(button.gameObject(), icon, size * 0.45f);
    return button;
}

// --- The list ---

// One saved game: player one's name, the score, player two's name, and the delete button.
GameObject& HistoryListItemTemplate(GameObject& parent) {
    GameObject& row = parent.world().CreateObject("HistoryListItem", &parent);
    row.transform().Place({0, 1}, {600, LIST_ROW}, {}, {0, 1});
    // Fully transparent, it gives the pointer the whole row to press, including the space between
    // the texts.
    Kit::AddShape(row, Engine::Color::Hex(0xFFFFFF, 0.0f));
    GameObject& selection = Anchored(row, "Selection", {0, 0}, {1, 1}, {6, 6}, {-6, -6});
    Kit::AddShape(selection, Palette::SELECTION, Engine::Image::Shape::RoundedRectangle, 22);
    // Hidden until HistoryListItem, which gets it as selectionImage, shows it.
    selection.SetActive(false);
    GameObject& separator = Anchored(row, "Separator", {0, 0}, {1, 0}, {24, 0}, {-24, 2});
    Kit::AddShape(separator, Engine::Color::Hex(0xFFFFFF, 0.18f));

    // The names keep `scoreGap` clear of the score, whose box takes "0.5:0.5" whole.
    constexpr float deleteSide = 150, scoreHalf = 95, scoreGap = 18, nameHeight = 64;
    HistoryListItem::Parts parts;
    // Makes one name's box with its text and a hidden underline. The text is the result, and the
    // underline goes out through the last argument, so one call fills two fields of the parts.
    auto name = [&row](const std::string& objectName, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                       Vector2 offsetMax, Engine::HorizontalAlign align, Engine::Ref<GameObject>& underline) {
        GameObject& box = Anchored(row, objectName, anchorMin, anchorMax, offsetMin, offsetMax);
        Engine::Text& text = TextIn(box, 44, align, Engine::FontFace::Bold);
        // A long name takes two lines rather than leave its box.
        text.wrap = true;
        // Lower than the 22 that TextIn sets for size 44, since two lines have to share a box 64
        // units high.
        text.bestFitMinSize = 20;
        // It straddles the lower edge of the name's box, 2 units below it and 2 above.
        GameObject& line = Anchored(box, "Underline", {0, 0}, {1, 0}, {0, -2}, {0, 2});
        Kit::AddShape(line, Palette::PRIMARY);
        line.SetActive(false);
        underline = &line;
        return &text;
    };
    const float half = nameHeight / 2;
    // The score is centred in what the delete button's 150 units leave of the row, so its centre
    // lies 75 left of the row's own. Measured from the row's middle, the score runs from -170 to
    // 20, this name ends at -188 and the other begins at 38, which leaves the gap of 18 on both
    // sides.
    parts.playerOneName = name("PlayerOneName", {0, 0.5f}, {0.5f, 0.5f}, {30, -half},
                               {-scoreHalf - scoreGap - deleteSide / 2, half}, Engine::HorizontalAlign::Right,
                               parts.playerOneUnderline);
    parts.playerTwoName =
        name("PlayerTwoName", {0.5f, 0.5f}, {1, 0.5f}, {scoreHalf + scoreGap - deleteSide / 2, -half},
             {-deleteSide, half}, Engine::HorizontalAlign::Left, parts.playerTwoUnderline);
    GameObject& score = Anchored(row, "Score", {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {-scoreHalf - deleteSide / 2, -half}, {scoreHalf - deleteSide / 2, half});
    parts.scoreText =
        &TextIn(score, 44, Engine::HorizontalAlign::Center, Engine::FontFace::MonoBold, Palette::PRIMARY);
    parts.selectionImage = &selection;

    Button& remove = RoundButton(row, "OnRemoveClick", {0, 0}, Icon::Trash, 100);
    // Replaces the centre given above with an anchor on the row's right edge, so the button
    // follows the edge when the row's width changes. Its centre is 75 units in, the middle of the
    // 150 kept for it.
    remove.gameObject().transform().Place({1, 0.5f}, {100, 100}, {-deleteSide / 2, 0});
    // The parts have to be complete here, since the component is constructed from them.
    auto& item = row.AddComponent<HistoryListItem>(parts);
    auto& click = row.AddComponent<Button>();
    Frame::Wire(click, item, [](HistoryListItem& i) { i.OnClick(); });
    Frame::Wire(remove, item, [](HistoryListItem& i) { i.OnRemoveClick(); });
    return row;
}

}  // namespace

// The list and the details stand one above the other in portrait and side by side in landscape.
// The movable blocks are put in groups covering the whole screen, so that moving a group's edge
// shifts its contents without touching the title or the close button.
GameObject& HistoryListScreenTemplate(GameObject& parent) {
    const bool portrait = IsPortrait(parent);
    GameObject& root = ScreenRoot(parent);
    GameObject& screen = Screen(root, "history");
    HistoryListScreen::Parts parts;
    parts.rowHeight = LIST_ROW;

    // The list and the details; with the banner up the group leaves room at its bottom.
    GameObject& centre = Anchored(screen, "CenterGroup", {0, 0}, {1, 1});
    parts.centerGroupTrans = &centre;
    constexpr float detailsHeight = 250, detailsBottom = 200;
    // In portrait the list ends 474 units above the bottom: 200 for the button, 250 for the
    // details and a gap of 24. In landscape it takes the left 55 % and runs down to the margin, as
    // the view button stands under the details and not under the list. The top 170 units are left
    // for the title in both.
    GameObject& listPanel =
        portrait ? Anchored(centre, "List", {0, 0}, {1, 1}, {MARGIN, detailsBottom + detailsHeight + 24},
                            {-MARGIN, -170})
                 : Anchored(centre, "List", {0, 0}, {0.55f, 1}, {MARGIN, MARGIN}, {-MARGIN / 2, -170});
    const ScrollList list = MakeScrollList(listPanel);
    parts.scrollRect = list.scroll;
    parts.listRoot = list.content;
    // A child of the panel and not of the scrolled content, so the message stays in place whatever
    // the list's scroll position.
    GameObject& empty =
        Anchored(listPanel, "EmptyText", {0, 0}, {1, 1}, {MARGIN, MARGIN}, {-MARGIN, -MARGIN});
    Kit::AddText(empty, "", Frame::BODY_SIZE, Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    Kit::Localize(empty, "empty_history");
    parts.emptyText = &empty;

    // In landscape the two half margins on either side of the 55 % line add up to a gap of 40
    // units. Both layouts keep the lowest 200 units free for the view button.
    GameObject& details = portrait ? Anchored(centre, "Details", {0, 0}, {1, 0}, {MARGIN, detailsBottom},
                                              {-MARGIN, detailsBottom + detailsHeight})
                                   : Anchored(centre, "Details", {0.55f, 0}, {1, 1},
                                              {MARGIN / 2, detailsBottom}, {-MARGIN, -170});
    Panel(details);
    GameObject& hint = Anchored(details, "SelectGameText", {0, 0}, {1, 1}, {MARGIN, 0}, {-MARGIN, 0});
    Kit::AddText(hint, "", Frame::BODY_SIZE, Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    Kit::Localize(hint, "select_game");
    parts.selectGameTextGO = &hint;
    // Overlaps the hint above, and both are left active here, so the code that holds the parts has
    // to choose which one is seen. The group is 220 units high and centred on the panel's middle.
    GameObject& texts = Anchored(details, "TextsGroup", {0, 0.5f}, {1, 0.5f}, {MARGIN, -110}, {-MARGIN, 110});
    auto line = [&texts](const std::string& name, float fromTop, float size, Engine::FontFace face,
                         Engine::Color color) {
        // Each line is 70 units high and measured down from the group's top, hence the minus
        // signs. Starting at 0, 75 and 150 leaves 5 units between lines, and the last one ends at
        // 220, exactly the group's height.
        GameObject& object = Anchored(texts, name, {0, 1}, {1, 1}, {0, -fromTop - 70}, {0, -fromTop});
        return &TextIn(object, size, Engine::HorizontalAlign::Center, face, color);
    };
    parts.gameTypeText = line("GameTypeText", 0, 44, Engine::FontFace::Bold, Palette::TEXT);
    parts.dateText =
        line("DateText", 75, Frame::BODY_SIZE, Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    parts.gameInfoText =
        line("GameInfoText", 150, Frame::BODY_SIZE, Engine::FontFace::Regular, Palette::TEXT);
    parts.textsGroup = &texts;

    // The view button; with the banner up the group moves up.
    GameObject& buttons = Anchored(screen, "ButtonGroup", {0, 0}, {1, 1});
    parts.buttonGroupTrans = &buttons;
    // In landscape the button is centred on the right part of the screen: halfway between 0.55 and
    // 1 is 0.775.
    const float buttonX =
        portrait ? screen.transform().SizeDelta().x / 2 : 0.775f * screen.transform().SizeDelta().x;
    Button& view = Frame::PhraseButton(buttons, "OnOKButtonClick", {0, 0}, {640, Frame::BUTTON_HEIGHT},
                                       Kit::ButtonStyle::Primary, "view");
    Frame::AnchorBottom(view.gameObject(), buttonX, 100);
    // No game is selected when the list opens, so there is nothing to view yet.
    view.interactable = false;
    parts.viewButton = &view;

    GameObject& pool = root.world().CreateObject("RowPool", &root);
    pool.SetActive(false);
    auto& rows = pool.AddComponent<ItemsPool>();
    // The pool gets the function and not a finished row, so it can make as many rows as it needs.
    rows.itemTemplate = HistoryListItemTemplate;
    parts.rows = &rows;

    parts.screen = &screen;
    Button& close = Frame::CloseButton(screen);
    // Added once the parts are filled, and before the wiring, which needs the component as its
    // target.
    auto& popup = root.AddComponent<HistoryListScreen>(parts);
    Frame::Wire(view, popup, [](HistoryListScreen& p) { p.OnOKButtonClick(); });
    Frame::Wire(close, popup, [](HistoryListScreen& p) { p.OnCloseButtonClick(); });
    return root;
}

namespace {

// --- The replay ---

// One move: its number, the player's disc and name, and the column.
GameObject& HistoryStepItemTemplate(GameObject& parent) {
    // The number and the disc hang on the left edge, and the mark, the caption and the column on
    // the right, all at fixed widths. The name takes what is left, from 220 units after the left
    // edge to 330 before the right: in a row 900 wide that is 350 units, and a longer name
    // shrinks.
    GameObject& row = parent.world().CreateObject("HistoryStepItem", &parent);
    row.transform().Place({0, 1}, {600, STEP_ROW}, {}, {0, 1});
    HistoryStepItem::Parts parts;
    GameObject& number = Anchored(row, "StepNum", {0, 0}, {0, 1}, {10, 0}, {110, 0});
    parts.stepNum = &TextIn(number, 40, Engine::HorizontalAlign::Right, Engine::FontFace::MonoBold,
                            Palette::TEXT_SECONDARY);
    constexpr float pin = 60;
    GameObject& disc =
        Anchored(row, "PlayerPin", {0, 0.5f}, {0, 0.5f}, {135, -pin / 2}, {135 + pin, pin / 2});
    // The picture starts without a sprite; HistoryStepItem::Init sets the disc of the player who
    // made the move.
    parts.playerPin = &Frame::Picture(disc, nullptr);
    GameObject& name = Anchored(row, "PlayerName", {0, 0}, {1, 1}, {220, 0}, {-330, 0});
    GameObject& mark = Anchored(row, "Mark", {1, 0}, {1, 1}, {-320, 0}, {-240, 0});
    // Stays empty until SetMark writes the sign, so a game without a review shows a blank here.
    parts.mark = &TextIn(mark, 40, Engine::HorizontalAlign::Center, Engine::FontFace::MonoBold);
    parts.playerName = &TextIn(name, 42, Engine::HorizontalAlign::Left, Engine::FontFace::Bold);
    GameObject& caption = Anchored(row, "Column", {1, 0}, {1, 1}, {-240, 0}, {-80, 0});
    TextIn(caption, 34, Engine::HorizontalAlign::Right, Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    Kit::Localize(caption, "column");
    GameObject& column = Anchored(row, "ColumnNum", {1, 0}, {1, 1}, {-70, 0}, {-10, 0});
    parts.columnNum =
        &TextIn(column, 44, Engine::HorizontalAlign::Center, Engine::FontFace::MonoBold, Palette::PRIMARY);
    // The component takes its own copy of the parts, so a reference set after this line would not
    // reach it.
    row.AddComponent<HistoryStepItem>(parts);
    return row;
}

}  // namespace

// The blocks are stacked from the top down, and each top is computed from the block above, so a
// change of one height moves everything under it. In landscape the board stands alone on the left
// and the same stack begins beside it at x = 1000.
GameObject& HistoryViewScreenTemplate(GameObject& parent) {
    const bool portrait = IsPortrait(parent);
    GameObject& root = ScreenRoot(parent);
    GameObject& screen = Screen(root, "history");
    const Vector2 canvas = screen.transform().SizeDelta();
    // The names of the players take the title's place. The child has to exist, as the result is
    // used unchecked.
    screen.FindChild("Title")->SetActive(false);
    HistoryViewScreen::Parts parts;

    // The match and the date over the board (portrait) or over the controls (landscape).
    const float columnLeft = portrait ? 0 : 1000;
    const float infoLeft = columnLeft + MARGIN;
    // Stops short of the close button in the upper right corner, with a margin on each side of it.
    const float infoWidth = canvas.x - infoLeft - Frame::CLOSE_BUTTON_SIZE - 2 * MARGIN;
    parts.playerInfo = &TextIn(Kit::Place(screen, "PlayerInfo", {infoLeft, 40}, {infoWidth, 70}), 48,
                               Engine::HorizontalAlign::Left, Engine::FontFace::Bold);
    parts.gameInfo =
        &TextIn(Kit::Place(screen, "GameInfo", {infoLeft, 115}, {infoWidth, 56}), Frame::CAPTION_SIZE,
                Engine::HorizontalAlign::Left, Engine::FontFace::Regular, Palette::TEXT_SECONDARY);

    // In landscape the board begins at 60 and ends at 960, which leaves 40 units before the right
    // column. In portrait it fills the width between the margins, and its top edge is at 200,
    // below the date, which ends at 171.
    const float boardWidth = portrait ? canvas.x - 2 * MARGIN : 900;
    const BoardPieces::BoardGeometry geometry(boardWidth);
    const Vector2 boardCentre = portrait ? Vector2{canvas.x / 2, 200 + geometry.size.y / 2}
                                         : Vector2{MARGIN + boardWidth / 2 + 20, canvas.y / 2};
    const BoardPieces::BoardObjects board = BoardPieces::MakeBoard(screen, geometry, boardCentre, GameArt::Board(geometry.size));
    // Just the template is made here; HistoryViewScreen::PrepareField creates the cells with it
    // under fieldRoot.
    parts.cellTemplate = BoardPieces::CellTemplate(geometry);
    parts.fieldRoot = board.field;
    parts.winLine = board.winLine;

    // The move counter, the controls and the list of moves; with the banner up the list ends higher.
    GameObject& bottom = Anchored(screen, "BottomGroup", {0, 0}, {1, 1});
    parts.bottomGroupTrans = &bottom;
    const float columnWidth = canvas.x - columnLeft;
    const float controlsTop = portrait ? 200 + geometry.size.y + 20 : 190;
    GameObject& counter = Kit::Place(bottom, "StepCountText", {columnLeft + MARGIN, controlsTop},
                                     {columnWidth - 2 * MARGIN, 60});
    TextIn(counter, Frame::BODY_SIZE, Engine::HorizontalAlign::Center, Engine::FontFace::Bold);
    Kit::Localize(counter, "step_count");
    parts.stepCountText = &counter;
    // The counter's 60 units and a gap of 10 come first, then half a button, because buttons are
    // placed by their centres. In landscape that gives 190 + 70 + 65 = 325.
    const float buttonsY = controlsTop + 70 + ROUND_BUTTON / 2;
    // The five buttons move closer in a narrow column: at 880 units the spacing is (880 - 80) / 5
    // = 160. Under 730 units it would fall below the buttons' own 130 and they would overlap.
    const float spacing = std::min(180.0f, (columnWidth - 2 * MARGIN) / 5);
    // Button 2, play, stands in the column's middle; at full spacing button 0 lies 360 units to
    // its left.
    auto x = [&](int i) { return columnLeft + columnWidth / 2 + spacing * static_cast<float>(i - 2); };
    parts.toStartButton = &RoundButton(bottom, "OnToStartButtonClick", {x(0), buttonsY}, Icon::First);
    parts.prevButton = &RoundButton(bottom, "OnPrevButtonClick", {x(1), buttonsY}, Icon::ArrowLeft);
    parts.playStopButton = &RoundButton(bottom, "OnPlayStopClick", {x(2), buttonsY}, Icon::Play);
    parts.nextButton = &RoundButton(bottom, "OnNextButtonClick", {x(3), buttonsY}, Icon::ArrowRight);
    parts.toEndButton = &RoundButton(bottom, "OnToEndButtonClick", {x(4), buttonsY}, Icon::Last);
    // The image is kept apart from the button because ShowPlaySprite changes its sprite between
    // play and stop. It is found by the child's name, "Icon".
    parts.playStopButtonImage =
        parts.playStopButton->gameObject().FindChild("Icon")->GetComponent<Engine::Image>();
    parts.playSprite = GameArt::Icon(Icon::Play, ROUND_BUTTON * 0.45f);
    parts.stopSprite = GameArt::Icon(Icon::Stop, ROUND_BUTTON * 0.45f);

    // The review: its button, then its progress, then "Next blunder" in one place; the evaluation
    // and the comment on the last move under it.
    const float reviewY = buttonsY + ROUND_BUTTON / 2 + 30 + REVIEW_ROW / 2;
    const Vector2 reviewSize{std::min(640.0f, columnWidth - 2 * MARGIN), REVIEW_ROW};
    const float middle = columnLeft + columnWidth / 2;
    parts.reviewButton = &Frame::PhraseButton(bottom, "OnReviewClick", {middle, reviewY}, reviewSize,
                                              Kit::ButtonStyle::Secondary, "review");
    parts.nextBlunderButton = &Frame::PhraseButton(bottom, "OnNextBlunderClick", {middle, reviewY}, reviewSize,
                                                   Kit::ButtonStyle::Secondary, "next_blunder");
    // Shares its place with the two buttons above, so they must not be seen together.
    // HistoryViewScreen::ShowReview switches them according to whether the game has a review or
    // one is running.
    GameObject& progress = Kit::PlaceCentred(bottom, "ReviewProgress", {middle, reviewY}, reviewSize);
    Kit::AddShape(progress, PANEL_FILL, Engine::Image::Shape::RoundedRectangle, REVIEW_ROW / 2);
    // With both anchors at x = 0 the bar has no width. ShowReviewProgress finds it by its name and
    // moves the right anchor, so 0.5 fills half of the track.
    GameObject& fill = Anchored(progress, "Fill", {0, 0}, {0, 1});
    Kit::AddShape(fill, Palette::PRIMARY, Engine::Image::Shape::RoundedRectangle, REVIEW_ROW / 2);
    GameObject& progressText = Anchored(progress, "Text", {0, 0}, {1, 1});
    TextIn(progressText, 38, Engine::HorizontalAlign::Center, Engine::FontFace::Bold);
    Kit::Localize(progressText, "reviewing");
    parts.reviewProgress = &progress;
    parts.reviewProgressText = &progressText;
    progress.SetActive(false);
    // In landscape reviewY is 465, so the lines begin at 465 + 45 + 16 = 526.
    const float linesTop = reviewY + REVIEW_ROW / 2 + 16;
    parts.evaluation = &TextIn(Kit::Place(bottom, "Evaluation", {columnLeft + MARGIN, linesTop},
                                          {columnWidth - 2 * MARGIN, 56}),
                               44, Engine::HorizontalAlign::Center, Engine::FontFace::Bold);
    parts.comment = &TextIn(Kit::Place(bottom, "ReviewComment", {columnLeft + MARGIN, linesTop + 60},
                                       {columnWidth - 2 * MARGIN, 50}),
                            36, Engine::HorizontalAlign::Center, Engine::FontFace::Regular, Palette::TEXT_SECONDARY);

    // Below the comment, which begins 60 units under linesTop and is 50 high, plus a gap of 20:
    // 656 in landscape. The offset below is negative because anchored offsets count upwards.
    const float listTop = linesTop + 60 + 50 + 20;
    GameObject& stepsPanel =
        Anchored(bottom, "Steps", {0, 0}, {1, 1}, {columnLeft + MARGIN, MARGIN}, {-MARGIN, -listTop});
    const ScrollList steps = MakeScrollList(stepsPanel);
    // Stacks the rows, so the screen can add and remove them without placing them itself.
    auto& layout = steps.content->AddComponent<Engine::VerticalLayoutGroup>();
    layout.paddingLeft = layout.paddingRight = 10;
    parts.scrollRect = steps.scroll;
    parts.stepsListRoot = steps.content;
    parts.stepTemplate = HistoryStepItemTemplate;

    Button& close = Frame::CloseButton(screen);
    Frame::Primary(root, {parts.playStopButton.get()});
    auto& popup = root.AddComponent<HistoryViewScreen>(parts);
    // The buttons are dereferenced here, so each of them has to be created above, whichever layout
    // is used.
    Frame::Wire(*parts.toStartButton, popup, [](HistoryViewScreen& p) { p.OnToStartButtonClick(); });
    Frame::Wire(*parts.prevButton, popup, [](HistoryViewScreen& p) { p.OnPrevButtonClick(); });
    Frame::Wire(*parts.playStopButton, popup, [](HistoryViewScreen& p) { p.OnPlayStopClick(); });
    Frame::Wire(*parts.nextButton, popup, [](HistoryViewScreen& p) { p.OnNextButtonClick(); });
    Frame::Wire(*parts.toEndButton, popup, [](HistoryViewScreen& p) { p.OnToEndButtonClick(); });
    Frame::Wire(*parts.reviewButton, popup, [](HistoryViewScreen& p) { p.OnReviewClick(); });
    Frame::Wire(*parts.nextBlunderButton, popup, [](HistoryViewScreen& p) { p.OnNextBlunderClick(); });
    Frame::Wire(close, popup, [](HistoryViewScreen& p) { p.OnCloseButtonClick(); });
    return root;
}

}  // namespace DravikGame::UI
