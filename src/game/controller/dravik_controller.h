#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/singleton_base.h"
#include "engine/object/sprite.h"
#include "engine/object/task.h"
#include "engine/toolkit/widgets/button.h"
#include "game/board/cell_look.h"
#include "game/board/drop_pointer.h"
#include "game/board/field_cells.h"
#include "game/board/pins_data.h"
#include "game/controller/game_screen_references.h"
#include "game/controller/social_bridge_api.h"
#include "game/localization/localized_text_mesh.h"
#include "game/session/game_session.h"
#include "game/windows/window_data.h"
#include "model/data/gdata.h"
#include "records/enums.h"

namespace DravikGame {

// The controller of the game screen: it owns the player's data and the session of the game on the
// board, shows that game on the screen's board and panels, turns the player's input into moves, and
// opens the windows of the game's flow. Windows and managers reach it through Instance() and ask it
// through its operations; the state of the game is the session's, read through Session().
//
// The scene references come with the controller when the game screen adds it; every one of them
// may be missing (a test scene), and is then left alone.
class DravikController : public Engine::SingletonBase<DravikController> {
public:
    explicit DravikController(GameScreenReferences references = {}) : screen_(std::move(references)) {}

    // The computer's pause before its move: a whole number from 50 to 150 hundredths of a second.
    static constexpr int AI_DELAY_MIN = 50;
    static constexpr int AI_DELAY_MAX = 150;
    // The result window opens this long after the last disc of a won game landed.
    static constexpr float SHOW_RESULT_DELAY = 2.25f;
    static constexpr float WIN_LINE_TIME = 0.25f;
    // The largest size the two name labels are drawn at.
    static constexpr int NAME_FONT_SIZE = 61;
    // The hint mark: green at half strength.
    // A light green far brighter than an empty hole (over 10:1), so that the mark's ring and dot read
    // by their brightness and shape whatever colours a player tells apart.
    static constexpr Engine::Color HINT_COLOR{0.41f, 0.94f, 0.68f, 1.0f};
    // The web variants' wait for their data: at most this many waits of DATA_WAIT_STEP seconds, plus one.
    static constexpr int DATA_WAIT_COUNT = 150;
    static constexpr float DATA_WAIT_STEP = 0.2f;

    static DravikController* Instance() { return instance; }

    // --- What windows and managers read ---

    GData& Data() const { return *gameData; }
    const GameSession& Session() const { return *session_; }
    // The disc colours' pictures.
    const std::shared_ptr<const PinsData>& Pins() const { return screen_.pinsData; }
    // The game screen's parts, as the scene made them.
    const GameScreenReferences& Screen() const { return screen_; }
    // Start-up has finished.
    bool IsInitialized() const { return isInitialized; }
    // The on-screen board; empty while no game is on it.
    const FieldCells& Cells() const { return fieldCells; }
    DropPointer* Pointer() const { return dropPointer.get(); }
    Engine::Button* HintButton() const { return hintButton.get(); }
    Engine::Button* RevertButton() const { return revertButton.get(); }
    // The column under the drop pointer, 0 to 6 from the left, and the width of one.
    int LastCellID() const { return lastCellID; }
    float CellWidth() const { return cellWidth; }
    // Seconds since the last advertisement.
    float CurrAdsTime() const { return currAdsTime; }

    // The clocks stand still while the hold lives: a window that covers the game asks for one.
    PauseHold PauseGame(PauseReason reason) { return session_->Pause(reason); }

    // --- Start-up, game start and the board between games ---

    void Awake() override;
    void Start() override;
    // The keyboard: Left and Right move the pointer, Return or Space drop, 1 to 7 drop into that
    // column of the screen.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // A new game with the current settings.
    void StartGame();
    void ClearField();
    void SetupAI();
    void SetupPlayerPlayer();
    void SetupPlayerIcons();
    void LocalizeNames();
    void UpdateNameFntSize();
    void OnLocalizationChanged();

    // --- Ads timer ---

    void AdsTimeUpdate();
    void ResetAdsTimer();
    bool CanShowAds() const;
    void AddSpaceForBanner(bool add);
    void ShowPopupIfAdsScriptsNotLoaded(std::function<void()> callback);

    // --- Turns and clocks ---

    void OnApproveMoveClick();
    void OnPlayerMoveAnimationEnded();
    void AIMove();
    void OnAiStepAnimationEnded();
    void GameTimeUpdate();
    void UpdateUI(bool withNames);
    void UpdateSessionScoreText();
    void OnMenuClick();
    void OnSettingsClick();
    void OnStoreClick();
    void OnLeaderboardsClick();

    // --- Board view and input ---

    // Builds a board of sizeX rows and sizeY columns (-1: 6 rows, 7 columns) under gFieldRoot;
    // gParts is not used.
    FieldCells CreateField(const Engine::Template& gCellTemplate, Engine::GameObject& gFieldRoot,
                           int gParts = 0, int sizeX = -1, int sizeY = -1);
    void DestroyField();
    void ResetCellsStatus();
    void UpdateColumn(int lastID, int newCellID);
    void UpdateGameField();
    void UpdatePointerPosition(Engine::Vector2 delta, bool checkLimits);
    void OnPinMoveStart(Engine::Vector2 position);
    void OnPinMove(Engine::Vector2 delta);
    void OnPinMoveEnd();
    void OnClick(Engine::Vector2 position);
    // A mouse over the board without a press: the pointer shows where a click there would drop.
    void OnHover(Engine::Vector2 position);
    // The keyboard: moves the pointer by whole columns, or drops into a column counted 0 to 6 from
    // the left of the screen.
    void MovePointerByColumns(int columns);
    void DropIntoColumn(int screenColumn);

    // --- End of game and results ---

    void EndGame();
    void GameDrawEnd();
    void ShowWinLosePopup(bool firstPlayer, bool fromPopup, bool directlyLose);
    void ShowLosePopupDirectly() { ShowWinLosePopup(true, false, true); }
    void ShowHumanWinLosePopup(bool fromPopup);
    // The side to move gives the running game up: against the computer that is a loss, between two
    // people the other side wins.
    void GiveUp();
    void ShowDrawPopup(bool withStatsBtn);
    std::shared_ptr<DravikModel::GameHistorySave> PrepareGameHistory() const;
    void SaveGameHistory();
    // The loss window's "watchedCb": takes the lost game back to the human's move.
    void SecondAttempt();

    // --- Hints, cancels and the unfinished game ---

    void OnHintClick();
    void UpdateHintCount(bool withDecrease);
    void OnRevertClick();
    void UpdateRevertCount(bool withDecrease);
    void RevertMove();
    // The discs a cancel took back rise out of the board.
    void LiftOut(const DravikCore::CellGrid& before);
    static constexpr float LIFT_TIME = 0.35f;
    void FillSave();
    void LoadFromSave();
    void ShowPopupIfSaveFound();

private:
    // In the plain browser the page may be reloaded or closed at any moment, with no focus loss
    // to save the game first: the running game is saved with every move.
    void KeepRunningGame();
    Engine::Routine StartUp();
    // Offers the unfinished game of the player data in the frame the start-up has finished.
    Engine::Routine OfferSavedGameOnceStarted();
    void StartAdsTimer();
    // Inside VK and OK a used hint or cancel is reported to the game server, and the counters are
    // shown once it has answered: true when a report was started.
    bool ReportUsedToServer(ISocialBridge::CounterUpdate update);
    Engine::Routine ReportUsed(Engine::Task<std::optional<std::string>> report);
    void ShowCounters();
    // The turn ring is on the side to move, and on neither once the game is over.
    void ShowTurnMarks();
    // The hint and cancel buttons follow their rules while the human is to move.
    void UpdateActionButtons();
    void DoStart();
    // The turns begin on a new or restored board: the computer's move is scheduled when it is first.
    void BeginTurns();
    void PlacePointerAt(int screenColumn);
    // A game begins with the pointer over the middle column, where the keyboard first shows it; from
    // then on it stays over the column played last.
    void AimAtTheMiddle() { lastCellID = BOARD_COLUMNS / 2; }
    // Puts the pointer where a tap at `position` puts it; whether that is over a column.
    bool AimAt(Engine::Vector2 position);
    void SubscribeBoardInput();
    void UnsubscribeBoardInput();
    void StartClocks();
    void StartAIMoveTask();
    void PauseForStore();
    void PlayDropSound();
    // A result window opens over the board.
    void StopForResult();
    // The cells follow the pause window: hidden while it is open.
    void OnPauseChanged(PauseReason reason);
    void ResetCellColors();
    // The time and moves of a result window, with the rating and the points of the game.
    UI::ResultFigures ResultFigures(bool withRating) const;
    void SetMenuIcon(const Engine::SpriteRef& sprite);
    void ShowInGamePanels(bool show);
    void SetNameLocalizers(bool enabled);
    void WriteClocks();
    std::string ShownName(const Engine::Ref<Engine::Text>& label) const;

    GameScreenReferences screen_;
    // The phrase labels of the two name texts (the controller makes them on the texts).
    std::unique_ptr<UI::LocalizedTextMesh> playerOneNameLoc, playerTwoNameLoc;
    Engine::Ref<DropPointer> dropPointer;
    Engine::Subscription dropLanded_;
    Engine::Ref<Engine::Button> hintButton, revertButton;
    std::unique_ptr<GData> gameData;
    std::unique_ptr<GameSession> session_;
    FieldCells fieldCells;
    std::shared_ptr<CellLook> cellLook;
    int lastCellID = 0;
    float fWidth = 0.0f;
    float cellWidth = 0.0f;
    float currAdsTime = 0.0f;
    bool isInitialized = false;
    // The timers of the game: the clocks, the computer's pause before its move, the time between a
    // won game's line and its result window, and the time since the last advertisement.
    Engine::RoutineHandle clocks_, computerMove_, resultDelay_, adsTimer_;
    // The touch area's drag and click, while a game takes input.
    std::vector<Engine::Subscription> boardInput_;
    Engine::Subscription languageChanged_;
    bool isOwner = false;
};

}  // namespace DravikGame
