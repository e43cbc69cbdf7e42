#include "ui/windows/messages/not_ended_game_found_popup.h"

#include "engine/base/log.h"
#include "engine/toolkit/localization/localization.h"
#include "model/utils/composite_format.h"
#include "model/utils/date_format.h"
#include "model/utils/text_format.h"
#include "records/record_text.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI {
namespace {

std::string Translate(const std::string& phrase) {
    return Engine::Localization::Current().Translate(phrase).value_or("");
}

void SetPhrase(const Engine::Ref<Engine::GameObject>& label, const std::string& phrase) {
    if (label)
        if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*label)) mesh->SetPhraseName(phrase);
}

void SetText(const Engine::Ref<Engine::GameObject>& label, const std::string& text) {
    if (label)
        if (Engine::Text* shown = PopupFrame::TextOf(*label)) shown->SetText(text);
}

}  // namespace

void NotEndedGameFoundPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    isBackBtnClosable = false;
    const SaveFoundData& data = cfg.Get<SaveFoundData>();
    saveData = data.save;
    isDraw = data.isDraw;
    SetPhrase(parts_.titleText, isDraw ? "not_ended_draw" : "not_ended");
    SetPhrase(parts_.infoText, isDraw ? "ok_draw" : "continue_game");
    SetPhrase(parts_.okBtnText, "continue");
    // The other button says what it does: the game ends as a draw, or is given up as a loss.
    SetPhrase(parts_.cancelBtnText, isDraw ? "draw_btn" : "give_up");
    Describe();
}

void NotEndedGameFoundPopup::Describe() {
    const auto& history = saveData ? saveData->CurrHistory : nullptr;
    if (!history) {
        // A record without its game can only be ended; its lines stay empty.
        Engine::Log::Warning("NotEndedGameFoundPopup: the saved game has no moves record");
        return;
    }
    const auto& settings = saveData->CurrGameSettings;
    const auto players = settings ? settings->Players : nullptr;
    SetText(parts_.matchInfo,
            Utils::FormatComposite(
                "{0} {1} {2} {3}, {4} {5}:{6}",
                {Translate("match"), history->PlayerOneName, Translate("against"), history->PlayerTwoName,
                 Translate("score"), DravikModel::FormatFloat(players ? players->PlayerOneScore : 0.0f),
                 DravikModel::FormatFloat(players ? players->PlayerTwoScore : 0.0f)}));
    SetText(parts_.timeStepsInfo,
            Utils::FormatComposite(
                "{0} {1}, {2} {3}",
                {Translate("game_time_1"),
                 Utils::GetTimeAsStringFormatted(history->PlayerOneTime + history->PlayerTwoTime),
                 Translate("steps"), std::to_string(history->StepsCount())}));
    GData* data = GameAccess::Data();
    const int language = data ? data->langID : Engine::SystemLanguage::English;
    SetText(parts_.dateInfo, Utils::FormatComposite(
                                 "{0} {1}", {Translate("game_date"),
                                             Utils::GetDateAsStringFormatted(
                                                 history->GameDate, Utils::GetCultureInfoByLang(language))}));
}

void NotEndedGameFoundPopup::OnOKButtonClick() {
    if (DravikController* game = GameAccess::Controller()) game->LoadFromSave();
    SimplePopup::OnCloseButtonClick();
}

void NotEndedGameFoundPopup::OnCloseButtonClick() {
    SimplePopup::OnCloseButtonClick();
    // The game comes back on the board and ends there, so that its result window shows its time and
    // moves, and the statistics hear of it as of any game ended on the board.
    if (isDraw) {
        if (DravikController* game = ContinuedGame()) game->GameDrawEnd();
        return;
    }
    // No returns to the offered game.
    GameAccess::ShowWindow(AlertData{
        .text = "game_will_be_lost",
        .yesCb =
            [] {
                if (DravikController* game = ContinuedGame()) game->GiveUp();
            },
        .closeCb = [save = saveData,
                    isDraw =
                        isDraw] { GameAccess::ShowWindow(SaveFoundData{.save = save, .isDraw = isDraw}); }});
}

DravikController* NotEndedGameFoundPopup::ContinuedGame() {
    DravikController* game = GameAccess::Controller();
    if (!game) return nullptr;
    game->LoadFromSave();
    // A game whose last disc was falling when it was saved is over once replayed, and shows its end.
    return game->Session().IsRunning() && !game->Session().GameEnded() ? game : nullptr;
}

}  // namespace DravikGame::UI
