#pragma once

#include <vector>

#include "engine/object/game_object.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The difficulty window (AI_SELECT): five buttons that each start a game against the computer at
// their level. In the plain web variant the levels above the amateur lead to the app instead (the
// rate window) and carry a marker that says so.
class AISelectionPopup : public SimplePopup {
public:
    explicit AISelectionPopup(std::vector<Engine::Ref<Engine::GameObject>> gpIconsSprites)
        : gpIconsSprites_(std::move(gpIconsSprites)) {}

    void Init(const WindowConfig& cfg) override;
    void OnDifficultyClick(int diff);

private:
    std::vector<Engine::Ref<Engine::GameObject>> gpIconsSprites_;
};

}  // namespace DravikGame::UI
