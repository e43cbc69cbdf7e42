/*
 * Drives the one overlay object that a cell uses for its column highlight, hint mark and
 * unavailable cover. SetColor, ResetColor and SetAvailable share its active state, and the first
 * two its colour and sprite as well, so the latest call decides what shows. While the Appear
 * routine runs it also moves the overlay's edges, with their resting values held in restMin_ and
 * restMax_; SetColor and ResetColor therefore stop it before they touch the overlay.
 */
#include "game/board/base_field_cell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/time.h"
#include "engine/object/awaitables.h"
#include "engine/object/rect_transform.h"
#include "engine/object/world.h"
#include "model/utils/platform.h"

namespace DravikGame {

void BaseFieldCell::SetState(DravikCore::CellType, bool) {}

void BaseFieldCell::SetColor(Engine::Color col) {
    if (!highlightImg) return;
    // Has to come before a new Appear, which reads the current edges as the resting ones; started
    // in mid-swell, it would leave the overlay enlarged for good.
    StopAppearing();
    highlightImg->SetActive(true);
    if (Engine::Image* image = cellImage()) {
        image->color = col;
        // Without a mark sprite the colour applies at once, with no fade or swell.
        if (markSprite) {
            image->sprite = markSprite;
            appear_ = StartCoroutine(Appear(col));
        }
    }
}

Engine::Routine BaseFieldCell::Appear(Engine::Color col) {
    Engine::RectTransform& area = highlightImg->transform();
    restMin_ = area.offsetMin;
    restMax_ = area.offsetMax;
    const float swell = 0.12f * transform().GetRect().width;
    for (float time = 0; time < APPEAR_TIME; time += Engine::Time::deltaTime) {
        const float t = time / APPEAR_TIME;
        // The fade is over at half time, just as the swell peaks. On a cell 100 wide each edge is
        // then 12 units out, and it returns to rest by the end.
        if (Engine::Image* image = cellImage()) image->color = col.WithAlpha(col.a * std::min(1.0f, 2 * t));
        const float grow = swell * std::sin(std::numbers::pi_v<float> * t);
        area.offsetMin = restMin_ - Engine::Vector2{grow, grow};
        area.offsetMax = restMax_ + Engine::Vector2{grow, grow};
        gameObject().world().KeepAwake();
        co_await Engine::NextFrame{};
    }
    // The loop ends before t reaches 1, so the exact resting edges and the full colour are set
    // here.
    area.offsetMin = restMin_;
    area.offsetMax = restMax_;
    if (Engine::Image* image = cellImage()) image->color = col;
}

void BaseFieldCell::StopAppearing() {
    // After a finished run the edges are already at rest, and UpdateCell may have changed them
    // since; writing the saved values back then would undo that.
    if (!appear_.IsRunning()) return;
    appear_.Stop();
    highlightImg->transform().offsetMin = restMin_;
    highlightImg->transform().offsetMax = restMax_;
}

void BaseFieldCell::ResetColor() {
    if (!highlightImg) return;
    StopAppearing();
    highlightImg->SetActive(false);
    if (Engine::Image* image = cellImage()) {
        image->color = HIGHLIGHT_COLOR;
        // A mark may have replaced the sprite, so the band's picture is put back for the next
        // highlight.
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
    // Inner cells keep their offsets. With a stretch of 7, the cell at row 0, column 0 gets
    // offsetMin {0, -7} and offsetMax {7, 0}, reaching down and to the right.
    if (bottom || left) cover->offsetMin = {left ? -m : 0.0f, bottom ? -m : 0.0f};
    if (top || right) cover->offsetMax = {right ? m : 0.0f, top ? m : 0.0f};
}

}  // namespace DravikGame
