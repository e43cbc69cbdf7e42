/*
 * Draws a line over the winning discs and animates its growth. InitWinLineData supplies the cells
 * and has to come before ShowWinLine, which lets PrepareWinLine place a line of zero length,
 * copies the move numbers onto plates and starts the Grow coroutine. Remove stops the growth and
 * destroys the line and plates. PrepareWinLine calls it as well, so a new line replaces the old
 * one.
 */
#include "game/board/win_line.h"

#include <cmath>

#include "engine/object/awaitables.h"
#include "engine/object/world.h"
#include "game/board/base_field_cell.h"

namespace DravikGame {

void WinLine::InitWinLineData(const std::optional<std::vector<DravikCore::DravikCell>>& line,
                              const FieldCells& cells) {
    winLine = line;
    fCells = cells;
}

float WinLine::PrepareWinLine(int sizeY) {
    if (!winLine || winLine->empty()) return 0.0f;
    return PrepareWinLine(winLine->front(), winLine->back(), sizeY);
}

float WinLine::PrepareWinLine(const DravikCore::DravikCell& start, const DravikCore::DravikCell& end, int) {
    BaseFieldCell* first = fCells.At(start.Row, start.Column);
    BaseFieldCell* last = fCells.At(end.Row, end.Column);
    // This check comes before Remove, so a failed call returns 0 and leaves an earlier line as it
    // was.
    if (!first || !last || !winLineTemplate) return 0.0f;
    const Engine::Vector2 s = first->GetCellRect().LocalPosition();
    const Engine::Vector2 d = last->GetCellRect().LocalPosition() - s;
    Remove();
    Engine::GameObject& line = gameObject().world().Instantiate(winLineTemplate, gameObject());
    winLineImage = &line;
    line.transform().SetSize({0, THICKNESS});
    line.transform().SetLocalPosition(s);
    // The unsigned angle between the x axis and the line, 0 to 180 degrees.
    const float length = d.Length();
    // For d = (-30, 30) the length is about 42.4 and acos(-0.707) gives 135 degrees. When both
    // cells are the same the length is 0, and the check avoids dividing by it.
    line.transform().SetLocalRotation(length < 1e-15f ? 0.0f : std::acos(d.x / length) / Engine::DEG_TO_RAD);
    // Has to follow Remove above, which would destroy the new plates. The plates come from
    // winLine, not from the start and end passed in.
    WriteNumbersOverLine();
    return length;
}

void WinLine::WriteNumbersOverLine() {
    if (!winLine) return;
    for (const DravikCore::DravikCell& winning : *winLine) {
        BaseFieldCell* cell = fCells.At(winning.Row, winning.Column);
        const BaseFieldCell::ShownNumber number = cell ? cell->ShownMoveNumber() : BaseFieldCell::ShownNumber{};
        if (!number.text) continue;
        // A plate of the disc's colour under the number parts the line around it.
        const Engine::Vector2 size = number.text->transform().GetRect().size();
        Engine::GameObject& plate = gameObject().world().CreateObject("NumberOverLine", &gameObject());
        // The plate is smaller than the number's own rectangle: 50 wide gives a plate of 31, while
        // the label keeps the full 50.
        plate.transform().Place({0.5f, 0.5f}, size * NUMBER_PLATE);
        plate.transform().SetLocalPosition(cell->GetCellRect().LocalPosition());
        auto& disc = plate.AddComponent<Engine::Image>();
        disc.shape = Engine::Image::Shape::Ellipse;
        disc.color = number.disc;
        disc.raycastTarget = false;
        Engine::GameObject& label = gameObject().world().CreateObject("Number", &plate);
        label.transform().Place({0.5f, 0.5f}, size);
        auto& text = label.AddComponent<Engine::Text>();
        text.SetText(number.text->GetText());
        text.face = number.text->face;
        text.fontSize = number.text->fontSize;
        text.color = number.text->color;
        text.wrap = number.text->wrap;
        // Only the plate is recorded for Remove, since the label hangs under it.
        numbersOverLine.emplace_back(&plate);
    }
}

void WinLine::ShowWinLine(bool, float animTime) {
    const float endSize = PrepareWinLine(-1);
    currSize_ = 0.0f;
    // With endSize 300 and animTime 0.5 the line gains 20 per step and is complete after about 15
    // steps.
    const float deltaSize = endSize / animTime * STEP;
    if (blockField) blockField(true);
    // PrepareWinLine stops an earlier growth only when it gets as far as Remove; after its early
    // returns this call does it.
    lineAnim_.Stop();
    lineAnim_ = StartCoroutine(Grow(endSize, deltaSize));
}

Engine::Routine WinLine::Grow(float endSize, float deltaSize) {
    co_await Engine::WaitForSeconds{0.0f};
    for (SetSize(currSize_); currSize_ < endSize; SetSize(currSize_)) {
        currSize_ += deltaSize;
        co_await Engine::WaitForSeconds{STEP};
    }
    // The last step may overshoot: 100 in steps of 30 reaches 120. There is no wait between that
    // and this correction, so the line ends exactly at endSize.
    currSize_ = endSize;
    SetSize(endSize);
}

void WinLine::SetSize(float len) {
    if (winLineImage) winLineImage->transform().SetSize({len, THICKNESS});
}

std::optional<DravikModel::Coord> WinLine::GetLineStart() const {
    if (!winLine || winLine->empty()) return std::nullopt;
    return DravikModel::Coord(winLine->front().Row, winLine->front().Column);
}

std::optional<DravikModel::Coord> WinLine::GetLineEnd() const {
    if (!winLine || winLine->empty()) return std::nullopt;
    return DravikModel::Coord(winLine->back().Row, winLine->back().Column);
}

void WinLine::Remove() {
    // Growth stops first, so that Grow does not go on after its line is destroyed. winLine is
    // kept, and GetLineStart and GetLineEnd still answer until Reset.
    lineAnim_.Stop();
    if (winLineImage) gameObject().world().Destroy(*winLineImage);
    winLineImage = nullptr;
    for (const Engine::Ref<Engine::GameObject>& number : numbersOverLine)
        if (number) gameObject().world().Destroy(*number);
    numbersOverLine.clear();
}

}  // namespace DravikGame
