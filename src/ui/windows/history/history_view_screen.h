#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/sprite.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/scroll_rect.h"
#include "engine/toolkit/widgets/text.h"
#include "game/board/field_cells.h"
#include "game/board/win_line.h"
#include "game/localization/localized_text_mesh.h"
#include "records/game_history.h"
#include "ui/windows/frame/banner_room.h"
#include "ui/windows/history/history_step_item.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The replay of a saved game (HISTORY_VIEW, "save" = the record): the board rebuilt from the
// moves, shown move by move by hand (first, previous, next, last) or automatically every two
// seconds, the list of the moves shown so far, and the winning line at the last move.
class HistoryViewScreen : public SimplePopup {
public:
    // One automatic step every this many seconds.
    static constexpr float AUTO_PLAY_STEP = 2.0f;
    // The step list scrolls to its newest row this long after the row was added, once laid out.
    static constexpr float SCROLL_DELAY = 0.033333335f;

    struct Parts {
        Engine::Template stepTemplate;
        Engine::Ref<Engine::GameObject> stepsListRoot;
        Engine::Ref<Engine::ScrollRect> scrollRect;
        Engine::Template cellTemplate;
        Engine::Ref<Engine::GameObject> fieldRoot;
        Engine::Ref<WinLine> winLine;
        Engine::Ref<Engine::GameObject> bottomGroupTrans;
        Engine::Ref<Engine::Text> playerInfo;
        Engine::Ref<Engine::Text> gameInfo;
        Engine::Ref<Engine::GameObject> stepCountText;
        Engine::Ref<Engine::Button> prevButton, nextButton, toStartButton, toEndButton, playStopButton;
        Engine::Ref<Engine::Image> playStopButtonImage;
        Engine::SpriteRef playSprite, stopSprite;
    };
    explicit HistoryViewScreen(Parts parts) : parts_(std::move(parts)) {}

    int currStep = 0;
    // The replay plays itself, one move every AUTO_PLAY_STEP seconds.
    bool IsAutoPlaying() const { return autoPlay_.IsRunning(); }
    const Engine::RoutineHandle& AutoPlay() const { return autoPlay_; }

    void Init(const WindowConfig& cfg) override;
    void OnDestroy() override;

    void FillGameInfoTexts();
    static std::string GetPointsWinLose(DravikCore::EndGameStatus status);
    void PrepareField();
    void ClearField();
    void UpdateField();
    void UpdateButtons();
    void AddStepToList();
    void ClearStepsList(bool withFirst);
    void AutoUpdateFieldCor();

    void OnPrevButtonClick();
    void OnNextButtonClick();
    void OnToStartButtonClick();
    void OnToEndButtonClick();
    void OnPlayStopClick();
    void ChangePositionIfAds();

    const std::shared_ptr<DravikModel::GameHistorySave>& CurrSave() const { return currSave; }
    const FieldCells& Cells() const { return fieldCells; }
    const std::vector<Engine::Ref<HistoryStepItem>>& StepItems() const { return stepItems; }
    // The moves the replay shows: the record's move count, or fewer when its list of moves is
    // shorter (a damaged file).
    int StepsCount() const;

private:
    void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable);
    void ShowPlaySprite(bool play);
    void StopAutoPlay();

    Parts parts_;
    std::shared_ptr<DravikModel::GameHistorySave> currSave;
    FieldCells fieldCells;
    std::vector<Engine::Ref<HistoryStepItem>> stepItems;
    LocalizedTextMesh* stepCount_ = nullptr;
    BannerRoom bannerRoom_;
    Engine::Subscription languageChanged_;
    Engine::RoutineHandle autoPlay_;
};

}  // namespace DravikGame::UI
