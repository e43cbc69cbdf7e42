#pragma once

#include <memory>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/routine.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/text.h"
#include "game/board/board_size.h"
#include "game/board/cell_look.h"
#include "records/enums.h"

namespace DravikGame {

// One cell view of a board: its place, and a highlight overlay that serves as the column
// highlight, the hint mark and the unavailable cover.
class BaseFieldCell : public Engine::Component {
public:
    // The highlight's colour while it marks the column under the pointer.
    static constexpr Engine::Color HIGHLIGHT_COLOR{1, 1, 1, 0.75f};

    Engine::Ref<Engine::GameObject> highlightImg;
    int row = 0;
    int column = 0;
    // The pictures of the highlight: the column band, and the mark a coloured cell shows (hints).
    Engine::SpriteRef highlightSprite;
    Engine::SpriteRef markSprite;
    std::shared_ptr<const CellLook> look;

    virtual void SetState(DravikCore::CellType val, bool fullSetup);
    virtual void ShowPin(bool show) = 0;
    // The number of the move shown on the cell's disc, when it shows one, and the disc's colour.
    struct ShownNumber {
        const Engine::Text* text = nullptr;
        Engine::Color disc;
    };
    virtual ShownNumber ShownMoveNumber() const { return {}; }

    // Colours the highlight; a mark fades in and swells once as it appears.
    void SetColor(Engine::Color col);
    void ResetColor();
    void SetAvailable(bool available);
    Engine::RectTransform& GetCellRect() { return transform(); }
    // Stretches the highlight of a cell on the board's outer edge outwards.
    void UpdateCell();
    // Shows the cell (true) or hides it (false).
    void HideCell(bool isHide) { gameObject().SetActive(isHide); }

    bool IsHighlightShown() const { return highlightImg && highlightImg->activeSelf(); }
    // The highlight was given a colour of its own (a hint) since its colour was last reset.
    bool IsMarked() const { return IsHighlightShown() && HighlightColor() != HIGHLIGHT_COLOR; }
    Engine::Color HighlightColor() const;

    // How far the highlight of an edge cell reaches beyond the cell: more on phones.
    static float EdgeStretch();

    // Seconds a mark takes to appear.
    static constexpr float APPEAR_TIME = 0.45f;

protected:
    // The image and the rectangle of the highlight.
    Engine::Image* cellImage() const {
        return highlightImg ? highlightImg->GetComponent<Engine::Image>() : nullptr;
    }
    Engine::RectTransform* nonAvailableCoverTrans() const {
        return highlightImg ? &highlightImg->transform() : nullptr;
    }

private:
    Engine::Routine Appear(Engine::Color col);
    void StopAppearing();

    Engine::RoutineHandle appear_;
    // The highlight's edges before the swell.
    Engine::Vector2 restMin_, restMax_;
};

}  // namespace DravikGame
