#include "game/board/base_field_cell.h"

#include "engine/core/rect_transform.h"
#include "model/utils/platform.h"

namespace DravikGame {

void BaseFieldCell::Awake() {
    if (!highlightImg) return;
    cellImage = highlightImg->GetComponent<Engine::Image>();
    nonAvailableCoverTrans = &highlightImg->transform();
}

void BaseFieldCell::SetState(DravikCore::CellType, bool) {}

void BaseFieldCell::SetColor(Engine::Color col) {
    if (!highlightImg) return;
    highlightImg->SetActive(true);
    if (cellImage) {
        cellImage->color = col;
        if (markSprite) cellImage->sprite = markSprite;
    }
}

void BaseFieldCell::ResetColor() {
    if (!highlightImg) return;
    highlightImg->SetActive(false);
    if (cellImage) {
        cellImage->color = HIGHLIGHT_COLOR;
        if (highlightSprite) cellImage->sprite = highlightSprite;
    }
}

void BaseFieldCell::SetAvailable(bool available) {
    if (highlightImg) highlightImg->SetActive(!available);
}

float BaseFieldCell::EdgeStretch() {
    return Utils::IsMobile() ? 10.0f : 7.0f;
}

void BaseFieldCell::UpdateCell() {
    if (!nonAvailableCoverTrans) return;
    const float m = EdgeStretch();
    // Row 0 is the bottom row and column 0 the rightmost. A corner offset pair that is written gets
    // 0 in the component no edge asks for.
    const bool bottom = row == 0, top = row == BOARD_ROWS - 1;
    const bool right = column == 0, left = column == BOARD_COLUMNS - 1;
    if (bottom || left) nonAvailableCoverTrans->offsetMin = {left ? -m : 0.0f, bottom ? -m : 0.0f};
    if (top || right) nonAvailableCoverTrans->offsetMax = {right ? m : 0.0f, top ? m : 0.0f};
}

}  // namespace DravikGame
