#pragma once

#include <functional>

#include "engine/object/game_object.h"
#include "engine/object/routine.h"
#include "engine/object/task.h"
#include "engine/toolkit/widgets/button.h"
#include "game/localization/localized_text_mesh.h"
#include "game/session/pause.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The store window (STORE): how many hints and cancels the player has, and one more of either for a
// watched rewarded video. The video buttons are enabled only while a rewarded video is ready, and
// the description says so while they are not. The game stands still while it is open.
class StorePopup : public SimplePopup {
public:
    // The readiness routine's step: 1/30 s.
    static constexpr float CHECK_STEP = 0.033333335f;
    static constexpr int BLOCKED_WIDTH = 1045, BLOCKED_HEIGHT = 490;

    struct Parts {
        LocalizedTextMesh* hintCountLabelLoc = nullptr;
        LocalizedTextMesh* revertCountLabelLoc = nullptr;
        Engine::Ref<Engine::Button> freeHintBtn;
        Engine::Ref<Engine::Button> freeRevertBtn;
        // What the bonuses cost, or why the video buttons are greyed.
        LocalizedTextMesh* descriptionLoc = nullptr;
    };
    explicit StorePopup(Parts parts) : parts_(parts) {}

    void Init(const WindowConfig& cfg) override;
    // Advertising can be shown: always outside the social networks; there only with the host's scripts.
    bool CheckAdsLoaded();
    void TryShowVideo(std::function<void()> onSuccess);
    void OnFreeHintButtonClick();
    void OnFreeRevertButtonClick();
    void OnCloseButtonClick() override;

    bool VideoButtonsEnabled() const { return parts_.freeHintBtn && parts_.freeHintBtn->interactable; }
    // The label of that counter shows `count`.
    void ShowCount(LocalizedTextMesh* Parts::*label, int count) const;

private:
    Engine::Routine CheckForAds();
    void SetVideoButtons(bool enabled);

    Parts parts_;
    Engine::RoutineHandle checkForAds;
    PauseHold pause_;
};

}  // namespace DravikGame::UI
