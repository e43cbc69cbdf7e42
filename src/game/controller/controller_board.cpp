// The board view of the game: building the cells, mirroring the rules engine's field, the column
// highlight, the drop pointer and the input that moves it (touch area and keyboard).
#include <algorithm>
#include <cmath>

#include "engine/object/input.h"
#include "engine/object/world.h"
#include "game/board/base_field_cell.h"
#include "game/controller/dravik_controller.h"
#include "game/windows/windows_manager_api.h"
#include "model/utils/platform.h"

namespace DravikGame {

namespace {

// The pointer moves farther than the finger in the browser.
constexpr float WEB_POINTER_SPEED = 0.9f / 0.55f;

bool IsColumn(int screenColumn) {
    return screenColumn >= 0 && screenColumn < BOARD_COLUMNS;
}

}  // namespace

FieldCells DravikController::CreateField(const Engine::Template& gCellTemplate,
                                         Engine::GameObject& gFieldRoot, int, int sizeX, int sizeY) {
    const int rows = sizeX == -1 ? BOARD_ROWS : sizeX;
    const int columns = sizeY == -1 ? BOARD_COLUMNS : sizeY;
    FieldCells cells(rows, columns);
    if (!gCellTemplate) return cells;
    const float c = static_cast<float>(columns);
    // The side of one cell; cells are a cell apart sideways and 1.06 cells apart upwards.
    const float w = gFieldRoot.transform().GetRect().width / c * 0.827f;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            Engine::GameObject& object = gFieldRoot.world().Instantiate(gCellTemplate, gFieldRoot);
            object.transform().SetSize({w, w});
            object.transform().SetLocalPosition({w * (c - 1) / 2 - w * static_cast<float>(column) - 8,
                                                 w - w * c / 2 + 1.06f * w * static_cast<float>(row) - 7});
            auto* cell = object.GetComponent<BaseFieldCell>();
            if (!cell) continue;
            cell->row = row;
            cell->column = column;
            cell->look = cellLook;
            cell->UpdateCell();
            cells.Set(row, column, cell);
        }
    }
    return cells;
}

void DravikController::DestroyField() {
    fieldCells.ForEach([](BaseFieldCell& cell) { cell.gameObject().world().Destroy(cell.gameObject()); });
    fieldCells = FieldCells();
}

void DravikController::ResetCellsStatus() {
    fieldCells.ForEach([](BaseFieldCell& cell) {
        if (cell.highlightImg) cell.highlightImg->SetActive(false);
    });
}

void DravikController::UpdateColumn(int lastID, int newCellID) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
        // A hint mark stays when the pointer leaves its column: the player paid for it.
        if (BaseFieldCell* cell = fieldCells.At(row, BOARD_COLUMNS - 1 - lastID);
            cell && cell->highlightImg && !cell->IsMarked())
            cell->highlightImg->SetActive(false);
        if (BaseFieldCell* cell = fieldCells.At(row, BOARD_COLUMNS - 1 - newCellID);
            cell && cell->highlightImg)
            cell->highlightImg->SetActive(true);
    }
}

void DravikController::UpdateGameField() {
    if (fieldCells.Empty()) return;
    const DravikCore::CellGrid& field = session_->Rules().GameField();
    fieldCells.ForEach([&field](BaseFieldCell& cell) {
        if (cell.row < BOARD_ROWS && cell.column < BOARD_COLUMNS)
            cell.SetState(field[cell.row][cell.column], true);
    });
}

void DravikController::UpdatePointerPosition(Engine::Vector2 delta, bool checkLimits) {
    if (!dropPointer || cellWidth <= 0.0f) return;
    Engine::RectTransform& pointer = dropPointer->GetTransform();
    const Engine::Vector2 at = pointer.LocalPosition();
    const float width = screen_.swipeChecker ? screen_.swipeChecker->GetRect().GetRect().width : fWidth;
    if (checkLimits && (at.x + delta.x <= 0 || at.x + delta.x >= width - 0.75f * cellWidth)) return;
    pointer.SetLocalPosition({at.x + (Utils::IsMobile() ? delta.x : delta.x * WEB_POINTER_SPEED), at.y});
    // Halves round to the even neighbour.
    const int newCellID = static_cast<int>(std::nearbyint((at.x + delta.x) / cellWidth));
    if (newCellID != lastCellID && IsColumn(newCellID)) {
        UpdateColumn(lastCellID, newCellID);
        lastCellID = newCellID;
    }
}

void DravikController::OnPinMoveStart(Engine::Vector2 position) {
    if (!dropPointer) return;
    dropPointer->Show();
    Engine::RectTransform& pointer = dropPointer->GetTransform();
    pointer.SetLocalPosition({position.x - 0.25f * cellWidth, pointer.LocalPosition().y});
}

void DravikController::OnPinMove(Engine::Vector2 delta) {
    if (!session_->FieldBlocked()) UpdatePointerPosition(delta, true);
}

void DravikController::OnPinMoveEnd() {
    if (!session_->RulesEnded() && !session_->FieldBlocked()) OnApproveMoveClick();
}

void DravikController::OnClick(Engine::Vector2 position) {
    if (session_->RulesEnded() || session_->FieldBlocked() || !dropPointer) return;
    // The left quarter of the leftmost column lies outside every column: no move.
    if (AimAt(position)) OnApproveMoveClick();
}

void DravikController::OnHover(Engine::Vector2 position) {
    if (!session_->IsRunning() || session_->FieldBlocked() || session_->RulesEnded() || !dropPointer ||
        dropPointer->IsDropping())
        return;
    // The pointer rests over the column a click drops into; beside the columns a click drops nothing,
    // and the pointer says so.
    if (AimAt(position))
        PlacePointerAt(lastCellID);
    else
        dropPointer->Hide();
}

bool DravikController::AimAt(Engine::Vector2 position) {
    OnPinMoveStart({position.x - 0.5f * cellWidth, position.y});
    UpdatePointerPosition({0, 0}, false);
    const float x = dropPointer->GetTransform().LocalPosition().x;
    return IsColumn(static_cast<int>(std::nearbyint(x / cellWidth)));
}

void DravikController::MovePointerByColumns(int columns) {
    if (!session_->IsRunning() || session_->FieldBlocked() || session_->RulesEnded() || !dropPointer) return;
    // The first key press shows the pointer where it is.
    const int target =
        dropPointer->IsActive() ? std::clamp(lastCellID + columns, 0, BOARD_COLUMNS - 1) : lastCellID;
    PlacePointerAt(target);
}

void DravikController::DropIntoColumn(int screenColumn) {
    if (!session_->IsRunning() || session_->FieldBlocked() || session_->RulesEnded() ||
        !IsColumn(screenColumn))
        return;
    PlacePointerAt(screenColumn);
    OnApproveMoveClick();
}

void DravikController::PlacePointerAt(int screenColumn) {
    if (dropPointer) {
        dropPointer->Show();
        Engine::RectTransform& pointer = dropPointer->GetTransform();
        // The pointer's x over a column's left edge chooses that column, as a drag does.
        pointer.SetLocalPosition({static_cast<float>(screenColumn) * cellWidth, pointer.LocalPosition().y});
    }
    UpdateColumn(lastCellID, screenColumn);
    lastCellID = screenColumn;
}

void DravikController::Update() {
    // The keyboard plays while nothing is open over the board.
    if (UI::Windows::AnyOpen()) return;
    using Engine::Input;
    using Engine::KeyCode;
    // Every press counts, however many come within one frame.
    if (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::Right))
        MovePointerByColumns(Input::GetKeyDownCount(KeyCode::Right) - Input::GetKeyDownCount(KeyCode::Left));
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) DropIntoColumn(lastCellID);
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        if (Input::GetKeyDown(Engine::DigitKey(column + 1))) DropIntoColumn(column);
}

void DravikController::SubscribeBoardInput() {
    UISwipeChecker* swipeChecker = screen_.swipeChecker.get();
    if (!swipeChecker) return;
    // A subscription is never doubled: a game given up from the pause window ends without
    // unsubscribing, and the next game subscribes again.
    UnsubscribeBoardInput();
    boardInput_.push_back(
        swipeChecker->SwipeEvent.Subscribe([this](Engine::Vector2 delta) { OnPinMove(delta); }));
    boardInput_.push_back(swipeChecker->SwipeEndEvent.Subscribe([this] { OnPinMoveEnd(); }));
    boardInput_.push_back(
        swipeChecker->SwipeStartEvent.Subscribe([this](Engine::Vector2 at) { OnPinMoveStart(at); }));
    boardInput_.push_back(swipeChecker->ClickEvent.Subscribe([this](Engine::Vector2 at) { OnClick(at); }));
    boardInput_.push_back(swipeChecker->HoverEvent.Subscribe([this](Engine::Vector2 at) { OnHover(at); }));
}

void DravikController::UnsubscribeBoardInput() {
    boardInput_.clear();
}

}  // namespace DravikGame
