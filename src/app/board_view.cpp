#include "app/board_view.h"

#include "engine/media/art/disc_art.h"
#include "engine/object/world.h"
#include "engine/object/world.h"
#include "engine/toolkit/motion/position_tween.h"
#include "engine/toolkit/widgets/key_area.h"
#include "game/board/drop_pointer.h"
#include "game/controller/dravik_controller.h"
#include "ui/board/board_pieces.h"
#include "ui/kit/game_art.h"
#include "ui/kit/ui_kit.h"

namespace DravikGame::App {
namespace {

namespace Kit = UI::Kit;
using Engine::GameObject;
using Engine::Image;
using Engine::SpriteRef;
using Engine::Vector2;
using UI::BoardPieces::BoardGeometry;

Image& AddPicture(GameObject& object, SpriteRef sprite) {
    auto& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

Engine::Color ToColor(Engine::Art::Color c) {
    return {c.r, c.g, c.b, c.a};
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
    auto& fall = pointer.AddComponent<Engine::PositionTween>();
    // The fall takes 0.4 s and the disc settles with a short hop.
    fall.duration = 0.5f;
    fall.ease = Engine::Ease::FallAndSettle;
    pointer.AddComponent<DropPointer>();
    refs.fieldPointer = &pointer;
}

void BoardKeys(GameObject& board) {
    // While a game runs the keyboard's focus can rest on the board, whose keys the controller reads.
    auto& keys = board.AddComponent<Engine::KeyArea>();
    keys.keys = {Engine::KeyCode::Left, Engine::KeyCode::Right, Engine::KeyCode::Return, Engine::KeyCode::Space};
    for (int column = 1; column <= 7; ++column)
        keys.keys.push_back(Engine::DigitKey(column));
    keys.active = [] {
        const DravikController* controller = DravikController::Instance();
        return controller && controller->Session().IsRunning();
    };
    // A keyboard player who moves to the board sees the pointer at once.
    keys.onFocusChanged.AddListener([board = Engine::Ref<GameObject>(&board)](bool focused) {
        DravikController* controller = DravikController::Instance();
        if (focused && controller && board && board->world().events().focus().Shown())
            controller->MovePointerByColumns(0);
    });
}

}  // namespace

void BuildBoard(GameObject& parent, ScreenArranger& arrange, GameScreenReferences& refs) {
    // Built for the layout of the start; another layout moves it and scales it to its width.
    const ScreenLayout& layout = arrange.Layout();
    const BoardGeometry geometry(layout.boardWidth);
    UI::GameArt::SetBoardScale(1);
    const UI::BoardPieces::BoardObjects parts =
        UI::BoardPieces::MakeBoard(parent, geometry, layout.boardCentre, UI::GameArt::BoardPicture(geometry.size));
    GameObject& board = *parts.board;
    refs.boardFieldRoot = parts.field;
    refs.boardCellTemplate = UI::BoardPieces::CellTemplate(geometry);
    refs.winLine = parts.winLine;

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
    BoardKeys(board);
    arrange.Add([board = Engine::Ref(&board), size = geometry.size](const ScreenLayout& l) {
        Kit::MoveCentred(*board, l.boardCentre, size);
        const float scale = l.boardWidth / size.x;
        board->transform().scale = {scale, scale};
        UI::GameArt::SetBoardScale(scale);
    });
}

std::shared_ptr<const PinsData> MakePinsData(float discSize) {
    auto pins = std::make_shared<PinsData>();
    for (int i = 0; i < Engine::Art::kDiscColorCount; ++i) {
        const auto color = static_cast<Engine::Art::DiscColor>(i);
        pins->allPins.push_back({static_cast<DravikModel::PinType>(i), UI::GameArt::BoardDisc(color, discSize),
                                 ToColor(Engine::Art::DiscBaseColor(color)),
                                 ToColor(Engine::Art::DiscNumberColor(color))});
    }
    return pins;
}

}  // namespace DravikGame::App
