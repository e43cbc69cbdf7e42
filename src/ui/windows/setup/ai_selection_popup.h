#pragma once

#include <vector>

#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/button.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The difficulty window (AI_SELECT): five buttons that each start a game against the computer at
// their level. In the plain web variant the levels above the amateur lead to the app instead (the
// rate window) and carry a marker that says so. The keyboard starts on the level played last.
class AISelectionPopup : public SimplePopup {
public:
    // `levels`: the level buttons, easiest first.
    AISelectionPopup(std::vector<Engine::Ref<Engine::GameObject>> gpIconsSprites,
                     std::vector<Engine::Ref<Engine::Button>> levels)
        : gpIconsSprites_(std::move(gpIconsSprites)), levels_(std::move(levels)) {}

    void Init(const WindowConfig& cfg) override;
    void OnDifficultyClick(int diff);

private:
    std::vector<Engine::Ref<Engine::GameObject>> gpIconsSprites_;
    std::vector<Engine::Ref<Engine::Button>> levels_;
};

}  // namespace DravikGame::UI
