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
    SetPhrase(parts_.cancelBtnText, isDraw ? "draw_btn" : "menu");
    Describe();
}

float NotEndedGameFoundPopup::SavedTime() const {
    const auto& history = saveData ? saveData->CurrHistory : nullptr;
    return history ? history->PlayerOneTime + history->PlayerTwoTime : 0.0f;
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
            Utils::FormatComposite("{0} {1}, {2} {3}",
                                   {Translate("game_time_1"), Utils::GetTimeAsStringFormatted(SavedTime()),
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
    const float time = SavedTime();
    if (isDraw) {
        if (DravikController* game = GameAccess::Controller()) {
            game->SetGameEnded(time, DravikModel::GameResult::DRAW);
            game->ShowDrawPopup(true);
        }
        return;
    }
    // Answering no only closes the question: the game stays saved for the next start.
    GameAccess::ShowWindow(AlertData{.text = "game_will_be_lost", .yesCb = [time] {
                                         DravikController* game = GameAccess::Controller();
                                         if (!game) return;
                                         game->SetGameEnded(time, DravikModel::GameResult::LOSE);
                                         game->ShowLosePopupDirectly();
                                     }});
}

}  // namespace DravikGame::UI
