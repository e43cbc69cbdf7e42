#include "app/game_state.h"

#include "game/board/base_field_cell.h"
#include "game/controller/dravik_controller.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::App {
namespace {

using Json = nlohmann::ordered_json;

Json Board(const DravikController& game) {
    if (!game.core) return nullptr;
    Json rows = Json::array();
    for (const auto& cells : game.core->GameField()) {
        Json row = Json::array();
        for (const DravikCore::CellType cell : cells)
            row.push_back(static_cast<int>(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

Json HintCells(const DravikController& game) {
    Json cells = Json::array();
    game.fieldCells.ForEach([&cells](const BaseFieldCell& cell) {
        if (cell.IsHighlightShown() && cell.HighlightColor() == DravikController::HINT_COLOR)
            cells.push_back({cell.row, cell.column});
    });
    return cells;
}

Json TopWindow() {
    auto* windows = UI::WindowsManager::Instance();
    if (!windows || windows->WindowsStack().empty()) return nullptr;
    const UI::WindowType type = windows->WindowsStack().back();
    Json top = {{"type", UI::WindowTypeName(type)}, {"data", Json::object()}, {"callbacks", Json::array()}};
    if (const UI::WindowConfig* cfg = windows->OpenedConfig(type)) {
        if (cfg->wData)
            for (const auto& [key, value] : *cfg->wData)
                top["data"][key] = value.Text();
        if (cfg->cData)
            for (const auto& [key, callback] : *cfg->cData)
                top["callbacks"].push_back(key);
    }
    return top;
}

bool Interactable(const Engine::Ref<Engine::Button>& button) {
    return button && button->interactable && button->gameObject().activeInHierarchy();
}

}  // namespace

void WriteGameState(Json& state) {
    const DravikController* game = DravikController::Instance();
    if (!game || !game->gameData) return;
    state["board"] = Board(*game);
    state["IsRunning"] = game->IsRunning;
    state["IsPaused"] = game->IsPaused;
    state["fieldBlocked"] = game->fieldBlocked;
    state["isBlack"] = game->isBlack;
    state["isFirstPlayer"] = game->isFirstPlayer;
    state["OnlyDraw"] = game->OnlyDraw;
    state["playerOneMoves"] = game->playerOneMoves;
    state["playerTwoMoves"] = game->playerTwoMoves;
    state["playerOneGameTime"] = game->playerOneGameTime;
    state["playerTwoGameTime"] = game->playerTwoGameTime;
    state["HintCount"] = game->gameData->HintCount;
    state["RevertCount"] = game->gameData->RevertCount;
    state["IsDataLoaded"] = game->gameData->IsDataLoaded;
    state["hintInteractable"] = Interactable(game->hintButton);
    state["revertInteractable"] = Interactable(game->revertButton);
    state["sessionScore"] = game->sessionCounter ? game->sessionCounter->GetText() : std::string();
    state["hintCells"] = HintCells(*game);
    state["topWindow"] = TopWindow();
}

}  // namespace DravikGame::App
