#include "ui/windows/statistics/statistics_tab_item.h"

#include <string>

#include "model/utils/text_format.h"

namespace DravikGame::UI {

namespace {

void Show(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* shown = text.get()) shown->SetText(value);
}

}  // namespace

void StatisticsTabItem::Init(const DravikModel::GameStats& info) {
    Show(texts_.allGamesCntText, std::to_string(info.GameCount));
    Show(texts_.wonGamesCntText, std::to_string(info.GameWonCount));
    Show(texts_.loseGamesCntText, std::to_string(info.GameLoseCount));
    Show(texts_.drawGamesCntText, std::to_string(info.GameDrawCount));
    Show(texts_.bestTimeText, Utils::GetTimeAsStringFormatted(info.BestTime));
    Show(texts_.avgTimeText, Utils::GetTimeAsStringFormatted(info.AvgTime));
    Show(texts_.allTimeText, Utils::GetTimeAsStringFormatted(info.AllTime));
}

}  // namespace DravikGame::UI
