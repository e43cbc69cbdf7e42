#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/object/game_object.h"
#include "game/board/field_cells.h"
#include "records/coord.h"
#include "records/dravik_cell.h"

namespace DravikGame {

// The line drawn over four in a row. It lies on an overlay with the same origin as the board's
// cells, grows from the first winning cell towards the last, and is removed with the board.
class WinLine : public Engine::Component {
public:
    static constexpr float THICKNESS = 4.0f;
    static constexpr float STEP = 1.0f / 30.0f;
    // The plate under a winning disc's number, as a share of the disc.
    static constexpr float NUMBER_PLATE = 0.62f;

    // Its root's pivot is at the line's left end, so that the line grows from the start cell.
    Engine::Template winLineTemplate;
    Engine::Ref<Engine::GameObject> winLineImage;
    // The winning discs' numbers, written again over the line so that it never hides them.
    std::vector<Engine::Ref<Engine::GameObject>> numbersOverLine;
    std::optional<std::vector<DravikCore::DravikCell>> winLine;
    FieldCells fCells;
    // Called with true when the line starts growing: the board takes no input meanwhile.
    std::function<void(bool)> blockField;

    void InitWinLineData(const std::optional<std::vector<DravikCore::DravikCell>>& line,
                         const FieldCells& cells);
    // The length of the line from the first to the last winning cell; 0 without a line.
    float PrepareWinLine(int sizeY);
    float PrepareWinLine(const DravikCore::DravikCell& start, const DravikCore::DravikCell& end, int sizeY);
    void ShowWinLine(bool firstPlayer, float animTime);
    void SetSize(float len);
    std::optional<DravikModel::Coord> GetLineStart() const;
    std::optional<DravikModel::Coord> GetLineEnd() const;
    void Reset() { winLine.reset(); }
    void Remove();

    bool IsGrowing() const { return lineAnim_.IsRunning(); }

private:
    // Grows the line by `deltaSize` every STEP until it is `endSize` long.
    Engine::Routine Grow(float endSize, float deltaSize);
    void WriteNumbersOverLine();

    float currSize_ = 0.0f;
    Engine::RoutineHandle lineAnim_;
};

}  // namespace DravikGame
