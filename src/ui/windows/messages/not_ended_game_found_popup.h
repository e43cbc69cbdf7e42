#pragma once

#include <memory>

#include "engine/object/game_object.h"
#include "records/game_save.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame {
class DravikController;
}

namespace DravikGame::UI {

// The unfinished-game window (SAVE_FOUND), shown at start when the previous game was left
// unfinished: it describes the game and offers to continue it or to end it (given up after a
// confirmation, or as a draw when the board has no free cell left). The back key cannot close it.
class NotEndedGameFoundPopup : public SimplePopup {
public:
    struct Parts {
        Engine::Ref<Engine::GameObject> titleText, infoText, okBtnText, cancelBtnText;
        Engine::Ref<Engine::GameObject> matchInfo, timeStepsInfo, dateInfo;
    };
    explicit NotEndedGameFoundPopup(Parts parts) : parts_(std::move(parts)) {}

    void Init(const WindowConfig& cfg) override;
    // Continue the game.
    void OnOKButtonClick() override;
    // End the game.
    void OnCloseButtonClick() override;

private:
    void Describe();
    // The saved game back on the board, or none when it ended there at once.
    static DravikController* ContinuedGame();

    Parts parts_;
    std::shared_ptr<DravikModel::GameSave> saveData;
    bool isDraw = false;
};

}  // namespace DravikGame::UI
