/*
 * Starts a game against the computer at the level pressed. Init prepares the keyboard focus and
 * the markers; OnDifficultyClick fills the current settings with the level and both names, stores
 * them, starts the game and hides the window.
 */
#include "ui/windows/setup/ai_selection_popup.h"

#include "engine/toolkit/localization/localization.h"
#include "game/session/variant.h"
#include "model/data/analytics_manager.h"
#include "model/utils/platform.h"
#include "model/utils/text_format.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI {
namespace {

std::string Translate(const std::string& phrase) {
    return Engine::Localization::Current().Translate(phrase).value_or("");
}

}  // namespace

void AISelectionPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    if (GData* data = GameAccess::Data()) {
        // A negative level would turn into a huge index here, so the one comparison below rejects
        // both ends of the range.
        const auto level = static_cast<std::size_t>(data->CurrGameSettings()->DiffLevel);
        if (level < levels_.size()) PopupFrame::Primary(gameObject(), {levels_[level].get()});
    }
    if (Variant::PlainWeb()) return;
    for (const auto& marker : gpIconsSprites_)
        if (marker) marker->SetActive(false);
}

void AISelectionPopup::OnDifficultyClick(int diff) {
    // Comes before any change, so a level that leads to the rate window leaves the settings
    // untouched.
    if (Variant::PlainWeb() && diff > static_cast<int>(DravikModel::DifficultyLevel::MEDIUM)) {
        GameAccess::ShowWindow(RateData{.withoutNeverBtn = true});
        return;
    }
    PlayClick();
    DravikController* game = GameAccess::Controller();
    if (!game) return;
    GData& data = game->Data();
    const std::shared_ptr<DravikModel::CurrGameSettings> s = data.CurrGameSettings();
    s->DiffLevel = static_cast<DravikModel::DifficultyLevel>(diff);
    // A fresh pair replaces the old one, so names held in an earlier pair are not overwritten.
    s->Players = std::make_shared<DravikModel::PlayersPair>();
    data.UpdateDifficulty();
    const std::string you = Translate("you");
    const std::string ai = "AI " + Translate(Utils::GetAiNameByDiff(diff));
    // The player playing white moves second, as player two.
    s->Players->PlayerOneName = s->IsWhite ? ai : you;
    s->Players->PlayerTwoName = s->IsWhite ? you : ai;
    AnalyticsManager::ReportGameStartVsAI(s->DiffLevel, !s->IsWhite);
    data.SetCurrGameSettings(s);
    game->StartGame();
    GameAccess::HideWindow(wType);
}

}  // namespace DravikGame::UI
