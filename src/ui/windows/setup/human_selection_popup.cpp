/*
 * Collects two names and starts a game between two people. The member `pair` is shared with the
 * current settings, so edits show there at once, while GData keeps a second copy in the order
 * typed. OK checks the names, puts them in playing order, saves and starts the game.
 */
#include "ui/windows/setup/human_selection_popup.h"

#include "engine/toolkit/localization/localization.h"
#include "model/data/analytics_manager.h"
#include "ui/windows/frame/game_access.h"

namespace DravikGame::UI {

void HumanSelectionPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    GData* data = GameAccess::Data();
    if (!data) return;
    pair = data->CurrGameSettings()->Players;
    // The new pair goes into both the settings and the member, so later edits reach the same
    // object.
    if (!pair) pair = data->CurrGameSettings()->Players = std::make_shared<DravikModel::PlayersPair>();
    const std::string player = Engine::Localization::Current().Translate("player").value_or("");
    if (data->HumanPlayerOneName.empty()) data->HumanPlayerOneName = player + " 1";
    if (data->HumanPlayerTwoName.empty()) data->HumanPlayerTwoName = player + " 2";
    // Set without notifying, so filling the fields does not run the edit handlers; the pair is
    // filled directly below.
    if (first_.field) first_.field->SetTextWithoutNotify(data->HumanPlayerOneName);
    if (second_.field) second_.field->SetTextWithoutNotify(data->HumanPlayerTwoName);
    pair->PlayerOneName = data->HumanPlayerOneName;
    pair->PlayerTwoName = data->HumanPlayerTwoName;
    ShowSides(*data, data->CurrGameSettings()->IsWhite);
}

void HumanSelectionPopup::ShowSides(const GData& data, bool firstMovesSecond) const {
    const DravikController* game = GameAccess::Controller();
    const auto pins = game ? game->Pins() : nullptr;
    // Black (player one's colour) moves first.
    for (auto [row, movesFirst] : {std::pair{&first_, !firstMovesSecond}, {&second_, firstMovesSecond}}) {
        if (row->order) row->order->SetPhraseName(movesFirst ? "moves_first" : "moves_second");
        if (Engine::Image* pin = row->pin.get()) {
            pin->SetSprite(pins ? pins->GetPinByType(movesFirst ? data.PlayerOnePin : data.PlayerTwoPin)
                                : nullptr);
            pin->SetEnabled(pin->sprite != nullptr);
        }
    }
}

void HumanSelectionPopup::OnPl1NameEdit(const std::string& value) {
    if (pair) pair->PlayerOneName = value;
    if (GData* data = GameAccess::Data()) data->HumanPlayerOneName = value;
}

void HumanSelectionPopup::OnPl2NameEdit(const std::string& value) {
    if (pair) pair->PlayerTwoName = value;
    if (GData* data = GameAccess::Data()) data->HumanPlayerTwoName = value;
}

void HumanSelectionPopup::OnOKButtonClick() {
    UIWindowBase::OnOKButtonClick();
    DravikController* game = GameAccess::Controller();
    // The pair is null when Init found no data, and then there is no game to start.
    if (!pair || !game) return;
    // A name of blanks is a name; only an empty one is refused.
    if (pair->PlayerOneName.empty() || pair->PlayerTwoName.empty()) {
        GameAccess::ShowWindow(InfoData{.text = "empty_name", .width = 1240, .height = 500});
        return;
    }
    GData& data = game->Data();
    const auto& settings = data.CurrGameSettings();
    // The first name typed takes the side the player chose: white moves second, as player two.
    if (settings->IsWhite) pair->SwapNames();
    pair->PlayerOneScore = pair->PlayerTwoScore = 0;
    AnalyticsManager::ReportGameStartVsHuman(!settings->IsWhite);
    // Stored again so that the settings hold this pair even if their Players changed after Init.
    settings->Players = pair;
    data.Save(true, false, false, false);
    game->StartGame();
    GameAccess::HideWindow(WindowType::PLAYER_SELECT);
}

}  // namespace DravikGame::UI
