#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/solver/game_review.h"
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
//
// "Review" compares every move with perfect play, a slice of at most REVIEW_SLICE on each frame
// under a progress bar ("review" = true starts it at once). The review is stored with the saved
// game, so it is made once; then the list marks each move, two lines tell who wins with best play
// at the step shown and what the last move did, and "Next blunder" jumps to the next one.
class HistoryViewScreen : public SimplePopup {
public:
    // One automatic step every this many seconds.
    static constexpr float AUTO_PLAY_STEP = 2.0f;
    // The step list scrolls to its newest row this long after the row was added, once laid out.
    static constexpr float SCROLL_DELAY = 0.033333335f;
    // The engine's share of a frame while it reviews; it may overrun by a few tenths of a millisecond.
    static constexpr std::chrono::microseconds REVIEW_SLICE{3500};
    // The review's engine memory: 2^18 slots, 2 MB. For the positions of one game a small table
    // searches faster than a large one (it stays in the caches) and the browser build grows less.
    static constexpr int REVIEW_TABLE_LOG2 = 18;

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
        Engine::Ref<Engine::Button> reviewButton, nextBlunderButton;
        Engine::Ref<Engine::GameObject> reviewProgress;  // its child "Fill" grows with the work done
        Engine::Ref<Engine::GameObject> reviewProgressText;
        Engine::Ref<Engine::Text> evaluation, comment;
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
    void OnReviewClick();
    void OnNextBlunderClick();
    void ChangePositionIfAds();
    bool IsReviewing() const { return reviewing_.IsRunning(); }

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
    Engine::Routine Review();
    // Keeps the finished review with the saved game and shows it.
    void StoreReview(const std::vector<DravikCore::ReviewedMove>& moves);
    // The marks, the evaluation and the comment of the step shown, and the review's controls.
    void ShowReview();
    void ShowReviewProgress(float done);

    Parts parts_;
    std::shared_ptr<DravikModel::GameHistorySave> currSave;
    FieldCells fieldCells;
    std::vector<Engine::Ref<HistoryStepItem>> stepItems;
    LocalizedTextMesh* stepCount_ = nullptr;
    BannerRoom bannerRoom_;
    Engine::Subscription languageChanged_;
    Engine::RoutineHandle autoPlay_;
    std::optional<DravikCore::GameReview> review_;
    Engine::RoutineHandle reviewing_;
};

}  // namespace DravikGame::UI
