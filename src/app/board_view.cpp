#include "app/board_view.h"

#include <cmath>

#include "app/painted_sprites.h"
#include "engine/art/board_art.h"
#include "engine/art/disc_art.h"
#include "engine/art/marker_art.h"
#include "engine/core/world.h"
#include "engine/motion/position_tween.h"
#include "game/board/drop_pointer.h"
#include "game/board/game_field_cell_bw.h"
#include "ui/kit/game_art.h"
#include "ui/kit/ui_kit.h"

namespace DravikGame::App {
namespace {

namespace Kit = UI::Kit;
using Engine::GameObject;
using Engine::Image;
using Engine::SpriteRef;
using Engine::Vector2;

// The board's measures for its width: the cell side of the cells' formula, the disc size that fits
// a hole, and the place of the cells' parent relative to the board picture's middle. The picture's
// holes follow the cells' formula for a field root as wide as the board, whose columns are centred
// 8 units left of its pivot and whose rows 0.15 cells above it, less 7 units; the holes' grid sits
// 0.66 % of the width above the picture's middle (its shadow takes room below).
struct BoardGeometry {
    Vector2 size;
    float cell = 0;
    float disc = 0;
    float holeRadius = 0;
    Vector2 fieldPosition;

    explicit BoardGeometry(float width) : size{width, width * 0.86f} {
        cell = width / 7.0f * 0.827f;
        holeRadius =
            Engine::Art::LayoutBoard(static_cast<int>(size.x), static_cast<int>(size.y), 1.0f).holeRadius;
        disc = static_cast<float>(Engine::Art::DiscSizeForHole(holeRadius));
        fieldPosition = {8, 0.0066f * width - 0.15f * cell + 7};
    }
};

Engine::Color ToColor(Engine::Art::Color c) {
    return {c.r, c.g, c.b, c.a};
}

Image& AddPicture(GameObject& object, SpriteRef sprite) {
    auto& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

// One cell: its disc, the move number on it and the highlight over the hole.
Engine::Template CellTemplate(const BoardGeometry& board) {
    const float w = board.cell, d = board.disc;
    const float holeFraction = board.holeRadius / w;
    SpriteRef highlight = Painted("cell highlight", w, [holeFraction](int px) {
        return Engine::Art::PaintCellHighlight(px, holeFraction);
    });
    SpriteRef mark = Painted("hint mark", w,
                             [holeFraction](int px) { return Engine::Art::PaintHintMark(px, holeFraction); });
    return [w, d, highlight, mark](GameObject& parent) -> GameObject& {
        GameObject& cell = parent.world().CreateObject("Cell", &parent);
        cell.transform().Place({0.5f, 0.5f}, {w, w});
        GameObject& pin = cell.world().CreateObject("Pin", &cell);
        pin.transform().Place({0.5f, 0.5f}, {d, d});
        Image& pinImage = AddPicture(pin, nullptr);
        pinImage.SetEnabled(false);
        GameObject& number = cell.world().CreateObject("MoveNumber", &cell);
        number.transform().Place({0.5f, 0.5f}, {d, d});
        Engine::Text& numberText = Kit::AddText(number, "", 0.4f * d, Engine::FontFace::Bold);
        numberText.wrap = false;
        GameObject& lit = Kit::Fill(cell, "Highlight");
        Image& litImage = AddPicture(lit, highlight);
        litImage.color = BaseFieldCell::HIGHLIGHT_COLOR;
        lit.SetActive(false);
        auto& view = cell.AddComponent<GameFieldCellBW>();
        view.highlightImg = &lit;
        view.highlightSprite = highlight;
        view.markSprite = mark;
        view.cellPin = &pinImage;
        view.moveNumberText = &numberText;
        return cell;
    };
}

// The line over four in a row: a 4-unit rectangle growing from its left end, drawn as a glowing
// stroke wider than the rectangle.
Engine::Template WinLineTemplate(float glow) {
    SpriteRef stroke = UI::GameArt::WinLine(glow);
    return [glow, stroke](GameObject& parent) -> GameObject& {
        GameObject& line = parent.world().CreateObject("WinLineImage", &parent);
        line.transform().Place({0.5f, 0.5f}, {0, WinLine::THICKNESS}, {}, {0, 0.5f});
        GameObject& look = line.world().CreateObject("Stroke", &line);
        look.transform().anchorMin = {0, 0.5f};
        look.transform().anchorMax = {1, 0.5f};
        look.transform().offsetMin = {-glow / 2, -glow / 2};
        look.transform().offsetMax = {glow / 2, glow / 2};
        Image& image = AddPicture(look, stroke);
        image.type = Image::Type::Sliced;
        return line;
    };
}

// The pointer's disc sits half a cell right of the pointer's x and lower than its y by the amount
// the drop animation lifts it (one plus the quarter of its width it measures), so that it falls
// exactly onto the target cell and, while dragged, stays within the highlighted column.
void DropPointerObject(GameObject& board, const BoardGeometry& geometry, float restY,
                       GameScreenReferences& refs) {
    const float w = geometry.cell;
    const float width = 2 * w - 48;  // a quarter of it is the animation's offset: half a cell less 12
    const float lift = width / 4 + 1;
    GameObject& root = board.world().CreateObject("PointerRoot", &board);
    root.transform().Place({0.5f, 0.5f}, {7 * w, w},
                           {geometry.fieldPosition.x - 8 - 3.5f * w, geometry.fieldPosition.y}, {0, 0.5f});
    GameObject& pointer = root.world().CreateObject("FieldPointer", &root);
    pointer.transform().Place({0, 0.5f}, {width, w}, {3 * w, restY + lift}, {0, 0.5f});
    GameObject& disc = pointer.world().CreateObject("Disc", &pointer);
    disc.transform().Place({0, 0.5f}, {geometry.disc, geometry.disc}, {0.5f * w, -lift});
    AddPicture(disc, nullptr);
    pointer.AddComponent<Engine::PositionTween>();
    pointer.AddComponent<DropPointer>();
    refs.fieldPointer = &pointer;
}

}  // namespace

void BuildBoard(GameObject& parent, const ScreenLayout& layout, GameScreenReferences& refs) {
    const BoardGeometry geometry(layout.boardWidth);
    GameObject& board = Kit::PlaceCentred(parent, "Board", layout.boardCentre, geometry.size);
    AddPicture(board, UI::GameArt::Board(geometry.size));
    GameObject& field = board.world().CreateObject("BoardField", &board);
    field.transform().Place({0.5f, 0.5f}, geometry.size, geometry.fieldPosition);
    refs.boardFieldRoot = &field;
    refs.boardCellTemplate = CellTemplate(geometry);
    // The overlay shares the cells' origin and is drawn over them.
    GameObject& overlay = board.world().CreateObject("WinLineOverlay", &board);
    overlay.transform().Place({0.5f, 0.5f}, geometry.size, geometry.fieldPosition);
    auto& winLine = overlay.AddComponent<WinLine>();
    winLine.winLineTemplate = WinLineTemplate(0.4f * geometry.cell);
    refs.winLine = &winLine;

    // Heights from the cells' origin, upwards.
    const float originY = layout.boardCentre.y - geometry.fieldPosition.y;
    DropPointerObject(board, geometry, originY - layout.pointerY, refs);

    // The touch area covers the playing columns, from above the pointer to the board's foot; its x
    // is 0 at the left edge of the columns, as the pointer's is.
    const float top = layout.pointerY - 0.5f * geometry.disc - 20;
    const float bottom = layout.boardCentre.y + geometry.size.y / 2;
    GameObject& touch = board.world().CreateObject("TouchArea", &board);
    touch.transform().Place({0.5f, 0.5f}, {7 * geometry.cell, bottom - top},
                            {geometry.fieldPosition.x - 8 - 3.5f * geometry.cell, geometry.fieldPosition.y},
                            {0, (bottom - originY) / (bottom - top)});
    Kit::AddShape(touch, Engine::Color::Hex(0xFFFFFF, 0.0f));
    refs.swipeChecker = &touch.AddComponent<UISwipeChecker>();
    refs.pinsData = MakePinsData(geometry.disc);
}

std::shared_ptr<const PinsData> MakePinsData(float discSize) {
    auto pins = std::make_shared<PinsData>();
    for (int i = 0; i < Engine::Art::kDiscColorCount; ++i) {
        const auto color = static_cast<Engine::Art::DiscColor>(i);
        pins->allPins.push_back({static_cast<DravikModel::PinType>(i), UI::GameArt::Disc(color, discSize),
                                 ToColor(Engine::Art::DiscBaseColor(color)),
                                 ToColor(Engine::Art::DiscNumberColor(color))});
    }
    return pins;
}

}  // namespace DravikGame::App
