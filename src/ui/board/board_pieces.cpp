/*
 * Turns a board width into measures, and those measures into templates and objects. BoardGeometry
 * comes first and is passed to CellTemplate and MakeBoard, which keeps cells, discs and the
 * winning line in one scale. A template fetches its sprites once when it is made, then builds a
 * fresh object under the given parent on each call.
 */
#include "ui/board/board_pieces.h"

#include "engine/media/art/board_art.h"
#include "engine/media/art/disc_art.h"
#include "engine/object/world.h"
#include "game/board/game_field_cell_bw.h"
#include "ui/kit/game_art.h"
#include "ui/kit/ui_kit.h"

namespace DravikGame::UI::BoardPieces {
namespace {

using Engine::GameObject;
using Engine::Image;
using Engine::SpriteRef;

// Board pictures are no pointer targets, so they do not take clicks from what lies beneath them.
Image& AddPicture(GameObject& object, SpriteRef sprite) {
    auto& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

}  // namespace

BoardGeometry::BoardGeometry(float width) : size{width, width * 0.86f} {
    // For a width of 700, size is 700 x 602, cell is 82.7 and fieldPosition is {8, -0.785}.
    cell = width / 7.0f * 0.827f;
    // Laid out at one pixel per unit, so the radius comes back in units. It needs size to be set,
    // and the disc below needs the radius.
    holeRadius =
        Engine::Art::LayoutBoard(static_cast<int>(size.x), static_cast<int>(size.y), 1.0f).holeRadius;
    disc = static_cast<float>(Engine::Art::DiscSizeForHole(holeRadius));
    fieldPosition = {8, 0.0066f * width - 0.15f * cell + 7};
}

Engine::Template CellTemplate(const BoardGeometry& board) {
    // Plain copies for the closure to capture, so the template does not depend on the geometry
    // object staying alive.
    const float w = board.cell, d = board.disc;
    const float holeFraction = board.holeRadius / w;
    SpriteRef highlight = GameArt::CellHighlight(w, holeFraction);
    SpriteRef mark = GameArt::HintMark(w, holeFraction);
    return [w, d, highlight, mark](GameObject& parent) -> GameObject& {
        GameObject& cell = parent.world().CreateObject("Cell", &parent);
        cell.transform().Place({0.5f, 0.5f}, {w, w});
        GameObject& pin = cell.world().CreateObject("Pin", &cell);
        pin.transform().Place({0.5f, 0.5f}, {d, d});
        Image& pinImage = AddPicture(pin, nullptr);
        // A new cell is empty: its disc image has no sprite and is switched off until the cell's
        // view uses it.
        pinImage.SetEnabled(false);
        GameObject& number = cell.world().CreateObject("MoveNumber", &cell);
        number.transform().Place({0.5f, 0.5f}, {d, d});
        Engine::Text& numberText = Kit::AddText(number, "", 0.4f * d, Engine::FontFace::Bold);
        numberText.wrap = false;
        // Created after the disc and the number so that it covers both.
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

Engine::Template WinLineTemplate(float glow) {
    SpriteRef stroke = GameArt::WinLine(glow);
    return [glow, stroke](GameObject& parent) -> GameObject& {
        GameObject& line = parent.world().CreateObject("WinLineImage", &parent);
        // Starts with no length; the pivot at the left middle keeps that end in place as the width
        // grows.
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

BoardObjects MakeBoard(GameObject& parent, const BoardGeometry& geometry, Engine::Vector2 centre, SpriteRef picture) {
    GameObject& board = Kit::PlaceCentred(parent, "Board", centre, geometry.size);
    AddPicture(board, std::move(picture));
    GameObject& field = board.world().CreateObject("BoardField", &board);
    field.transform().Place({0.5f, 0.5f}, geometry.size, geometry.fieldPosition);
    GameObject& overlay = board.world().CreateObject("WinLineOverlay", &board);
    overlay.transform().Place({0.5f, 0.5f}, geometry.size, geometry.fieldPosition);
    auto& winLine = overlay.AddComponent<WinLine>();
    winLine.winLineTemplate = WinLineTemplate(0.4f * geometry.cell);
    return {&board, &field, &winLine};
}

}  // namespace DravikGame::UI::BoardPieces
