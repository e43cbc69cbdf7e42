#pragma once

#include <functional>
#include <memory>

#include "engine/object/component.h"
#include "engine/toolkit/motion/position_tween.h"
#include "engine/toolkit/widgets/image.h"
#include "game/board/cell_look.h"
#include "game/board/field_cells.h"

namespace DravikGame {

// The disc about to be played, above the board: it follows the player's finger sideways and falls
// into the chosen cell. Its x is measured in the same units as the touch area's, with 0 at the left
// edge of the playing columns; the falling disc's picture is offset within the pointer's rectangle
// so that it lands on the cell.
class DropPointer : public Engine::Component {
public:
    FieldCells fieldCells;
    // Where it rests, in its parent's coordinates: the board may move (another layout) and the
    // pointer rests above it all the same.
    Engine::Vector2 defaultPosition;
    Engine::Ref<Engine::Image> pointerImage;
    float offset = 0.0f;
    float fieldWidth = 0.0f;
    Engine::Ref<Engine::PositionTween> tweener;
    std::shared_ptr<const CellLook> look;
    // Raised when a falling disc hits the cell, before it settles.
    Engine::Event<> onLanded;

    // Fetches the image and the tween, measures the offset, hides the pointer.
    void Awake() override;

    void Init(const FieldCells& cells, float width, bool isFirst);
    void Show();
    void Hide();
    bool IsActive() const { return pointerImage && pointerImage->enabled(); }
    // A disc is falling.
    bool IsDropping() const { return tweener && tweener->IsPlaying(); }
    Engine::RectTransform& GetTransform() { return transform(); }
    void SetType(DravikCore::CellType pinType);
    DravikCore::CellType Type() const { return type_; }
    void MakeDropAnimation(int targetRow, int targetCol, DravikCore::CellType type,
                           std::function<void()> callback);

private:
    void OnDropped(DravikCore::CellType type, const std::function<void()>& callback);

    DravikCore::CellType type_ = DravikCore::CellType::PLAYER_1;
    // The tween's completion, while a disc falls.
    Engine::Subscription landed_;
    Engine::Subscription arrived_;
};

}  // namespace DravikGame
