/*
 * Turns a saved game's result and date, and phrase keys, into the strings the history screens
 * print, keeping no state of its own.
 */
#include "ui/windows/history/history_texts.h"

#include "engine/toolkit/localization/localization.h"
#include "model/utils/date_format.h"
#include "model/utils/text_format.h"

namespace DravikGame::UI::HistoryTexts {

std::string Points(DravikCore::EndGameStatus status) {
    switch (status) {
        case DravikCore::EndGameStatus::PLAYER_1_WON:
            return "1:0";
        case DravikCore::EndGameStatus::PLAYER_2_WON:
            return "0:1";
        default:
            return "0.5:0.5";
    }
}

std::string Date(const DravikModel::GameHistorySave& record, int language) {
    return Utils::GetDateAsStringFormatted(record.GameDate, Utils::GetCultureInfoByLang(language));
}

std::string Translation(const std::string& phrase) {
    // A missing phrase gives a blank, so callers can format the result without checking it.
    return Engine::Localization::Current().Translate(phrase).value_or("");
}

}  // namespace DravikGame::UI::HistoryTexts
