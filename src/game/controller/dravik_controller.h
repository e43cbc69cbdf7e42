#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dravik_logic.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/singleton_base.h"
#include "engine/object/sprite.h"
#include "engine/object/task.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/text.h"
#include "game/board/cell_look.h"
#include "game/board/drop_pointer.h"
#include "game/board/field_cells.h"
#include "game/board/pins_data.h"
#include "game/controller/game_screen_references.h"
#include "game/controller/social_bridge_api.h"
#include "model/data/gdata.h"
#include "records/enums.h"
#include "ui/localization/localized_text_mesh.h"
#include "ui/windows/window_config.h"

namespace DravikGame {

// The controller of the game screen. It owns the player's data and the rules engine of the current
// game, builds the on-screen board for each game, and drives a game from its start through the turns
// to its end; windows and managers reach it through Instance().
//
// Player one is always the black side, which moves first (the rules engine's PLAYER_1); player two
// is white. In a game against the computer, IsWhite of the settings says the human plays white.
//
// The scene references come with the controller when the game screen adds it; every one of them
// may be missing (a test scene), and is then left alone.
class DravikController : public Engine::SingletonBase<DravikController>, public GameScreenReferences {
public:
    explicit DravikController(GameScreenReferences references = {})
        : GameScreenReferences(std::move(references)) {}

    // The computer's pause before its move: a whole number from 50 to 150 hundredths of a second.
    static constexpr int AI_DELAY_MIN = 50;
    static constexpr int AI_DELAY_MAX = 150;
    // The result window opens this long after the last disc of a won game landed.
    static constexpr float SHOW_RESULT_DELAY = 2.25f;
    static constexpr float WIN_LINE_TIME = 0.25f;
    // The largest size the two name labels are drawn at.
    static constexpr int NAME_FONT_SIZE = 61;
    // The hint mark: green at half strength.
    static constexpr Engine::Color HINT_COLOR{0, 0.5f, 0, 0.5f};
    // The web variants' wait for their data: at most this many waits of DATA_WAIT_STEP seconds, plus one.
    static constexpr int DATA_WAIT_COUNT = 150;
    static constexpr float DATA_WAIT_STEP = 0.2f;

    static DravikController* Instance() { return instance; }

    // --- Derived at creation ---

    Engine::RectTransform* GameFieldTrans() const { return gameFieldTrans; }
    // The phrase labels of the two name texts (the controller makes them on the texts).
    std::unique_ptr<UI::LocalizedTextMesh> playerOneNameLoc, playerTwoNameLoc;
    Engine::Ref<DropPointer> dropPointer;
    Engine::Ref<Engine::Button> hintButton, revertButton;

    // --- Game state ---

    std::unique_ptr<DravikCore::DravikLogic> core;
    FieldCells fieldCells;
    std::unique_ptr<GData> gameData;
    bool IsPaused = true;
    bool IsRunning = false;
    // Set when the rules engine has no free cell left (after a cancel, or restored); the pause
    // window then offers a draw.
    bool OnlyDraw = false;
    float playerOneGameTime = 0.0f;
    float playerTwoGameTime = 0.0f;
    int playerOneMoves = 0;
    int playerTwoMoves = 0;
    bool isFirstPlayer = false;
    bool isBlack = true;
    bool fieldBlocked = false;
    bool hintPressed = false;
    int lastCellID = 0;
    float fWidth = 0.0f;
    float cellWidth = 0.0f;
    DravikCore::EndGameStatus endGameStatus = DravikCore::EndGameStatus::PLAYER_1_WON;
    std::optional<std::vector<DravikCore::DravikCell>> winLineData;
    bool withStats = true;
    bool gameEnded = false;
    DravikCore::EndGameStatus gameResults = DravikCore::EndGameStatus::PLAYER_1_WON;
    float pOneScore = 0.0f;
    float pTwoScore = 0.0f;
    float currAdsTime = 0.0f;
    bool isInitialized = false;
    int gameTimerTaskID = -1;
    int aiStepTaskID = -1;
    int showWinLoseTaskID = -1;
    int adsTimeTaskID = -1;
    int waitForInitTaskID = -1;

    // The result of the game on the board (or of the unfinished game being ended from its window)
    // is in the statistics. SetGameEnded sets it; a new game, a restored game and the second attempt
    // clear it. The result windows' displays record a result only while it is clear, so a result is
    // recorded exactly once on every path.
    bool IsResultRecorded() const { return resultRecorded; }

    // --- Start-up, game start and the board between games ---

    void Awake() override;
    void Start() override;
    // The keyboard: Left and Right move the pointer, Return or Space drop, 1 to 7 drop into that
    // column of the screen.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Without settings the current game settings are used.
    void StartGame(std::shared_ptr<DravikModel::CurrGameSettings> settings = nullptr);
    void ClearField();
    void SetupAI(const DravikModel::CurrGameSettings& settings);
    void SetupPlayerPlayer();
    void SetupPlayerIcons(bool isWhite = false);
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
    void UpdateUI(bool withNames, bool swapPlayers);
    void UpdateSessionScoreText();
    void BlockField(bool isBlocked) { fieldBlocked = isBlocked; }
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
    // The keyboard: moves the pointer by whole columns, or drops into a column counted 0 to 6 from
    // the left of the screen.
    void MovePointerByColumns(int columns);
    void DropIntoColumn(int screenColumn);
    // The look the cells and the pointer of the game's board show.
    std::shared_ptr<const CellLook> BoardLook() const { return cellLook; }

    // --- End of game and results ---

    void OnEndGame(DravikCore::EndGameStatus status,
                   const std::optional<std::vector<DravikCore::DravikCell>>& line, bool stats);
    void EndGame();
    // A time of -1 takes the sum of both clocks.
    void SetGameEnded(float time, DravikModel::GameResult result);
    void GameDrawEnd();
    void ShowWinLosePopup(bool firstPlayer, bool fromPopup, bool directlyLose);
    void ShowLosePopupDirectly() { ShowWinLosePopup(true, false, true); }
    void ShowHumanWinLosePopup(bool fromPopup);
    void ShowDrawPopup(bool withStatsBtn);
    std::shared_ptr<DravikModel::GameHistorySave> PrepareGameHistory();
    void SaveGameHistory();
    // The loss window's "watchedCb": takes the lost game back to the human's move.
    void SecondAttempt();

    // --- Hints, cancels and the unfinished game ---

    void OnHintClick();
    void UpdateHintCount(bool withDecrease);
    void OnRevertClick();
    void UpdateRevertCount(bool withDecrease);
    void RevertMove();
    void FillSave();
    void LoadFromSave();
    void ShowPopupIfSaveFound();

private:
    Engine::Routine StartUp();
    // Inside VK and OK a used hint or cancel is reported to the game server, and the counters are
    // shown once it has answered: true when a report was started.
    bool ReportUsedToServer(ISocialBridge::CounterUpdate update);
    Engine::Routine ReportUsed(Engine::Task<std::optional<std::string>> report);
    void ShowCounters();
    void DoStart();
    void PlacePointerAt(int screenColumn);
    void SubscribeBoardInput();
    void UnsubscribeBoardInput();
    void StartClocks();
    void StartAIMoveTask();
    void PauseForStore();
    void PlayDropSound();
    void ShowBoard();
    // The game on the board is over: its unfinished-game record goes, and the data is saved.
    void ForgetUnfinishedGame();
    // The time and moves of a result window, with the rating and the points of the game.
    void AddResultData(UI::WindowConfigBuilder& window, bool withRating) const;
    void SetMenuIcon(const Engine::SpriteRef& sprite);
    void ShowInGamePanels(bool show);
    void SetNameLocalizers(bool enabled);
    void WriteClocks();
    float TotalTime() const { return playerOneGameTime + playerTwoGameTime; }
    int TotalMoves() const { return playerOneMoves + playerTwoMoves; }
    bool EngineEnded() const { return core && core->IsGameEnded(); }

    Engine::RectTransform* gameFieldTrans = nullptr;
    std::shared_ptr<CellLook> cellLook;
    int boardMoveHandler = 0, boardEndHandler = 0, boardStartHandler = 0, boardClickHandler = 0;
    int endGameHandler = 0;
    int languageHandler = 0;
    float currTime = 0.0f;
    bool resultRecorded = false;
    // The pause window is open: the tasks stand still.
    bool pausedFromMenu = false;
    bool isOwner = false;
};

}  // namespace DravikGame
