/*
 * Shows the disc waiting above the board and drops it into a cell. Init hands over the cells and
 * records the resting place; MakeDropAnimation then aims the tween at the target cell. The tween's
 * arrival raises onLanded, and its completion runs OnDropped, which returns the pointer to its
 * height, hides it, switches it to the other side and calls the caller back.
 */
#include "game/board/drop_pointer.h"

#include "engine/object/game_object.h"
#include "game/board/base_field_cell.h"

namespace DravikGame {

using DravikCore::CellType;

void DropPointer::Awake() {
    pointerImage = gameObject().GetComponentInChildren<Engine::Image>(true);
    tweener = gameObject().GetComponent<Engine::PositionTween>();
    offset = transform().GetRect().width * 0.25f;
    Hide();
}

void DropPointer::Init(const FieldCells& cells, float width, bool isFirst) {
    fieldCells = cells;
    fieldWidth = width;
    // Has to be read while the pointer is at rest, since OnDropped returns it to this height.
    defaultPosition = transform().LocalPosition();
    if (isFirst) SetType(CellType::PLAYER_1);
}

void DropPointer::Show() {
    if (pointerImage && !pointerImage->enabled()) pointerImage->SetEnabled(true);
}

void DropPointer::Hide() {
    if (pointerImage && pointerImage->enabled()) pointerImage->SetEnabled(false);
}

void DropPointer::SetType(CellType pinType) {
    // Other values, such as an empty cell, leave the type and the picture as they were.
    if (pinType != CellType::PLAYER_1 && pinType != CellType::PLAYER_2) return;
    type_ = pinType;
    if (pointerImage && look) pointerImage->SetSprite(look->Sprite(pinType));
}

void DropPointer::MakeDropAnimation(int targetRow, int targetCol, CellType type,
                                    std::function<void()> callback) {
    BaseFieldCell* target = fieldCells.At(targetRow, targetCol);
    if (!target || !tweener) {
        // Without a board to fall onto the move still has to finish.
        onLanded.Invoke();
        OnDropped(type, callback);
        return;
    }
    const Engine::Vector2 cell = target->GetCellRect().LocalPosition();
    // Adding half the field's width moves the origin from the middle of the board to its left
    // edge. With a width of 700 and an offset of 25, a cell at x 50 gives 50 - 25 + 350 = 375.
    const float x = cell.x - offset + fieldWidth * 0.5f;
    tweener->from = {x, transform().LocalPosition().y};
    // The disc drifts 4 units left on its way down.
    tweener->to = {x - 4.0f, cell.y + 1.0f + offset};
    arrived_ = tweener->onArrived.Subscribe([this] { onLanded.Invoke(); });
    landed_ = tweener->onComplete.Subscribe([this, type, callback] { OnDropped(type, callback); });
    tweener->Play();
}

void DropPointer::OnDropped(CellType type, const std::function<void()>& callback) {
    // Only the height goes back; the pointer stays over the column where the disc fell.
    transform().SetLocalPosition({transform().LocalPosition().x, defaultPosition.y});
    Hide();
    // Done before the callback, so a callback that sets the type itself has the last word.
    SetType(type == CellType::PLAYER_1 ? CellType::PLAYER_2 : CellType::PLAYER_1);
    landed_.Reset();
    arrived_.Reset();
    if (callback) callback();
}

}  // namespace DravikGame
