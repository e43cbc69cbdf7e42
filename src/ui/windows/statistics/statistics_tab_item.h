#pragma once

#include "engine/object/component.h"
#include "engine/toolkit/widgets/text.h"
#include "records/game_stats.h"

namespace DravikGame::UI {

// One statistics panel: the games played, won, lost and drawn at one level, and the best, average
// and total game time.
class StatisticsTabItem : public Engine::Component {
public:
    struct Texts {
        Engine::Ref<Engine::Text> allGamesCntText, wonGamesCntText, loseGamesCntText, drawGamesCntText;
        Engine::Ref<Engine::Text> bestTimeText, avgTimeText, allTimeText;
    };
    explicit StatisticsTabItem(Texts texts) : texts_(std::move(texts)) {}

    // A best time never set (the largest 32-bit integer) shows as "00:00".
    void Init(const DravikModel::GameStats& info);

private:
    Texts texts_;
};

}  // namespace DravikGame::UI
