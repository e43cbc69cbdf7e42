#pragma once

#include <string>

#include "engine/object/game_object.h"
#include "engine/object/routine.h"
#include "game/localization/localized_text_mesh.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The base of the four result windows: the game's time and moves, the rating with the points just
// won or lost, and the actions after a game (a new game, a rematch moving first or second, saving
// the game to the history and replaying it, reviewing it against perfect play, the statistics). Opening one counts the game as played
// and gives the ads manager its chance; the back key never closes it.
class BaseWinLosePopup : public SimplePopup {
public:
    // The lines and the save button of the template; the first and the rating line may be absent.
    struct Parts {
        Engine::Ref<Engine::GameObject> firstFieldText;
        Engine::Ref<Engine::GameObject> timeText;
        Engine::Ref<Engine::GameObject> movesText;
        Engine::Ref<Engine::GameObject> winLoseValText;
        Engine::Ref<Engine::GameObject> saveHistoryBtn;
    };
    explicit BaseWinLosePopup(Parts parts) : parts_(std::move(parts)) {}

    // The creation step: finds the phrase labels of the lines.
    void Awake() override;
    void OnDestroy() override;
    void Init(const WindowConfig& cfg) override;

    virtual void DoBaseInitialization(const WindowConfig& cfg);
    // The figures of the game, from the data of whichever result window this is.
    static ResultFigures FiguresOf(const WindowConfig& cfg);
    // Writes the difficulty's name again in the current language.
    virtual void UpdateTranslation();
    virtual void OnNewGameButtonClick();
    virtual void OnReplay1stButtonClick();
    virtual void OnReplay2ndButtonClick();
    // The first press keeps the game in the history; later presses replay it, or write it again
    // while its save has failed.
    void OnSaveToHistoryClick();
    // Saves the game to the history, if it is not yet, and opens its replay reviewing it.
    void OnReviewClick();
    void OnStatisticsButtonClick();

    // The points of a game with their sign ("+12", "-7", "0").
    static std::string SignedPoints(int points);

protected:
    // ": " and the text, as every line writes its value after the phrase.
    static std::string Value(const std::string& text) { return ": " + text; }
    static std::string Translation(const std::string& phrase);
    void SetFirstLine(const std::string& value);
    void Replay(bool moveFirst);
    // Keeps the game in the history once; the save button then offers to watch it.
    void SaveToHistory();

    Parts parts_;
    LocalizedTextMesh* firstFieldTextLocScript = nullptr;
    LocalizedTextMesh* timeTextLocScript = nullptr;
    LocalizedTextMesh* movesTextLocScript = nullptr;
    LocalizedTextMesh* winLoseValTextLocScript = nullptr;
    std::string difficulty;
    bool historySaved = false;

private:
    // Waits for the history's save to end and names the button after its outcome.
    Engine::Routine ShowHistorySaveOutcome();

    Engine::Subscription languageChanged_;
    Engine::RoutineHandle historySave_;
    bool historySaveFailed_ = false;
};

}  // namespace DravikGame::UI
