/*
 * Writes one level's record into the panel's texts, with a dash for times that do not exist yet.
 */
#include "ui/windows/statistics/statistics_tab_item.h"

#include <string>

#include "model/utils/text_format.h"

namespace DravikGame::UI {

namespace {

constexpr const char* NO_TIME = "—";

// Does nothing when the text is unset or already destroyed.
void Show(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* shown = text.get()) shown->SetText(value);
}

}  // namespace

void StatisticsTabItem::Init(const DravikModel::GameStats& info) {
    Show(texts_.allGamesCntText, std::to_string(info.GameCount));
    Show(texts_.wonGamesCntText, std::to_string(info.GameWonCount));
    Show(texts_.loseGamesCntText, std::to_string(info.GameLoseCount));
    Show(texts_.drawGamesCntText, std::to_string(info.GameDrawCount));
    // The best and average times are of won and drawn games: before the first there are none.
    const bool timed = info.GameWonCount + info.GameDrawCount > 0;
    // Losses do not count here: three games, all lost, still show the dash.
    Show(texts_.bestTimeText, timed ? Utils::GetTimeAsStringFormatted(info.BestTime) : NO_TIME);
    Show(texts_.avgTimeText, timed ? Utils::GetTimeAsStringFormatted(info.AvgTime) : NO_TIME);
    // The total needs no dash, as it is formatted whatever the results were.
    Show(texts_.allTimeText, Utils::GetTimeAsStringFormatted(info.AllTime));
}

}  // namespace DravikGame::UI
