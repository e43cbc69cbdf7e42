/*
 * Copies the current game from the controller into JSON and changes nothing in the game.
 * WriteGameState reads the session, the data and the screen references, and calls a helper for the
 * parts that need building: the board, the hinted cells, the top window. With no controller it
 * adds nothing. Screen parts that may be absent are checked and written as null, false or an empty
 * string.
 */
#include "app/game_state.h"

#include "game/board/base_field_cell.h"
#include "game/controller/dravik_controller.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::App {
namespace {

using Json = Engine::Json;

Json Board(const GameSession& game) {
    Json rows = Json::array();
    for (const auto& cells : game.Rules().GameField()) {
        Json row = Json::array();
        for (const DravikCore::CellType cell : cells)
            row.push_back(static_cast<int>(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

Json HintCells(const DravikController& game) {
    Json cells = Json::array();
    // A cell highlighted in another colour is left out; a hint at 0.3 opacity still matches, as
    // both sides are compared at 1.
    game.Cells().ForEach([&cells](const BaseFieldCell& cell) {
        // The mark fades in: its colour is the hint's whatever its opacity.
        if (cell.IsHighlightShown() &&
            cell.HighlightColor().WithAlpha(1) == DravikController::HINT_COLOR.WithAlpha(1))
            cells.push_back({cell.row, cell.column});
    });
    return cells;
}

Json TopWindow() {
    auto* windows = UI::WindowsManager::Instance();
    if (!windows || windows->WindowsStack().empty()) return nullptr;
    const UI::WindowType type = windows->WindowsStack().back();
    // Both keys are there from the start, so a window with no opened config still has an empty
    // object and an empty array.
    Json top = {{"type", UI::WindowTypeName(type)}, {"data", Json::object()}, {"callbacks", Json::array()}};
    if (const UI::WindowConfig* cfg = windows->OpenedConfig(type)) {
        const UI::WindowFields fields = cfg->Fields();
        for (const auto& [key, value] : fields.data)
            top["data"][key] = value;
        for (const std::string& callback : fields.callbacks)
            top["callbacks"].push_back(callback);
    }
    return top;
}

// A button under a hidden parent counts as unusable, even with its own flag set; so does a missing
// one.
bool Interactable(const Engine::Button* button) {
    return button && button->interactable && button->gameObject().activeInHierarchy();
}

}  // namespace

void WriteGameState(Json& state) {
    const DravikController* controller = DravikController::Instance();
    if (!controller) return;
    const GameSession& game = controller->Session();
    const GData& data = controller->Data();
    state["board"] = Board(game);
    state["IsRunning"] = game.IsRunning();
    state["IsPaused"] = game.IsPaused();
    state["fieldBlocked"] = game.FieldBlocked();
    state["isBlack"] = game.IsBlack();
    state["isFirstPlayer"] = game.IsFirstPlayer();
    state["OnlyDraw"] = game.OnlyDraw();
    state["playerOneMoves"] = game.PlayerOneMoves();
    state["playerTwoMoves"] = game.PlayerTwoMoves();
    state["playerOneGameTime"] = game.PlayerOneGameTime();
    state["playerTwoGameTime"] = game.PlayerTwoGameTime();
    state["HintCount"] = data.HintCount;
    state["RevertCount"] = data.RevertCount;
    state["IsDataLoaded"] = data.IsDataLoaded;
    state["hintInteractable"] = Interactable(controller->HintButton());
    state["revertInteractable"] = Interactable(controller->RevertButton());
    const auto& screen = controller->Screen();
    // Player one comes first. The values are appended, so `state` should come in without this key.
    for (const auto& mark : {screen.playerOneMark, screen.playerTwoMark})
        state["turnMarks"].push_back(mark && mark->activeInHierarchy());
    const Engine::Text* score = controller->Screen().sessionCounter.get();
    state["sessionScore"] = score ? score->GetText() : std::string();
    state["hintCells"] = HintCells(*controller);
    const DropPointer* pointer = controller->Pointer();
    // Null means no active pointer, which keeps it apart from a cell ID of 0. Both branches are
    // made Json because the conditional needs one type.
    state["pointer"] = pointer && pointer->IsActive() ? Json(controller->LastCellID()) : Json(nullptr);
    state["topWindow"] = TopWindow();
}

}  // namespace DravikGame::App
