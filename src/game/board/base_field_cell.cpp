#include "game/board/base_field_cell.h"

#include "engine/object/rect_transform.h"
#include "model/utils/platform.h"

namespace DravikGame {

void BaseFieldCell::SetState(DravikCore::CellType, bool) {}

void BaseFieldCell::SetColor(Engine::Color col) {
    if (!highlightImg) return;
    highlightImg->SetActive(true);
    if (Engine::Image* image = cellImage()) {
        image->color = col;
        if (markSprite) image->sprite = markSprite;
    }
}

void BaseFieldCell::ResetColor() {
    if (!highlightImg) return;
    highlightImg->SetActive(false);
    if (Engine::Image* image = cellImage()) {
        image->color = HIGHLIGHT_COLOR;
        if (highlightSprite) image->sprite = highlightSprite;
    }
}

void BaseFieldCell::SetAvailable(bool available) {
    if (highlightImg) highlightImg->SetActive(!available);
}

Engine::Color BaseFieldCell::HighlightColor() const {
    const Engine::Image* image = cellImage();
    return image ? image->color : Engine::Color{};
}

float BaseFieldCell::EdgeStretch() {
    return Utils::IsMobile() ? 10.0f : 7.0f;
}

void BaseFieldCell::UpdateCell() {
    Engine::RectTransform* cover = nonAvailableCoverTrans();
    if (!cover) return;
    const float m = EdgeStretch();
    // Row 0 is the bottom row and column 0 the rightmost. A corner offset pair that is written gets
    // 0 in the component no edge asks for.
    const bool bottom = row == 0, top = row == BOARD_ROWS - 1;
    const bool right = column == 0, left = column == BOARD_COLUMNS - 1;
    if (bottom || left) cover->offsetMin = {left ? -m : 0.0f, bottom ? -m : 0.0f};
    if (top || right) cover->offsetMax = {right ? m : 0.0f, top ? m : 0.0f};
}

}  // namespace DravikGame
