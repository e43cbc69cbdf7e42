#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/text.h"
#include "records/coord.h"
#include "records/enums.h"

namespace DravikGame::UI {

// One row of the replay's move list: the move's number, the player with their disc, the column,
// counted 1 to 7 from the left of the screen, and once the game is reviewed the move's mark.
class HistoryStepItem : public Engine::Component {
public:
    struct Parts {
        Engine::Ref<Engine::Text> stepNum;
        Engine::Ref<Engine::Text> playerName;
        Engine::Ref<Engine::Image> playerPin;
        Engine::Ref<Engine::Text> columnNum;
        Engine::Ref<Engine::Text> mark;
    };
    explicit HistoryStepItem(Parts parts) : parts_(std::move(parts)) {}

    int stepID = 0;

    // `fSize` is not used.
    void Init(int stepId, const std::string& playerName, DravikModel::PinType pinType, float fSize,
              const DravikModel::Coord& stepCoord);
    // Shows how the move compares with perfect play.
    void SetMark(DravikCore::MoveMark mark);

private:
    Parts parts_;
};

}  // namespace DravikGame::UI
