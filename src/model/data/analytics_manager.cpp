/*
 * Names the game's analytics events and sends them to the current service. Each public method
 * fixes an event name and its parameters and passes them through Report to ReportEvent, which adds
 * the platform's suffix and sends. Nothing is stored or queued here, so an event reported while no
 * service exists is dropped.
 */
#include "model/data/analytics_manager.h"

#include "model/data/gdata.h"
#include "model/utils/platform.h"
#include "model/utils/text_format.h"

namespace DravikGame {
namespace {

// Events carry the computer player's name for the level, as GetAiNameByDiff returns it, so a
// change to those names changes the reported values.
std::string LevelName(DravikModel::DifficultyLevel difficulty) {
    return Utils::GetAiNameByDiff(static_cast<int>(difficulty));
}

void Report(const std::string& name) {
    // An absent parameter set selects the service's call with a name alone; an empty set would
    // still go through the call with parameters.
    AnalyticsManager::ReportEvent(name, std::nullopt);
}

void Report(const std::string& name, Engine::AnalyticsParams params) {
    AnalyticsManager::ReportEvent(name, params);
}

}  // namespace

std::string AnalyticsManager::PlatformSuffix() {
    // The first match wins, so a mobile device reports "_android" even when isVK or isOK is set.
    // On the web with isVK, "game_opened" is sent as "game_opened_vk".
    if (Utils::IsMobile()) return "_android";
    if (GData::isVK) return "_vk";
    if (GData::isOK) return "_ok";
    return "_web";
}

void AnalyticsManager::ReportEvent(const std::string& eventName,
                                   const std::optional<Engine::AnalyticsParams>& data) {
    Engine::AnalyticsService* service = Engine::AnalyticsService::Current();
    // Tested before the name is built; callers need no check of their own.
    if (service == nullptr) return;
    const std::string name = eventName + PlatformSuffix();
    if (data) {
        service->SendEvent(name, *data);
    } else {
        service->SendEvent(name);
    }
}

void AnalyticsManager::ReportAppOpened() {
    Report("game_opened");
}

void AnalyticsManager::ReportGameStartVsAI(DravikModel::DifficultyLevel difficulty, bool isFirst) {
    Report("game_start_ai", {{"difficulty", LevelName(difficulty)}, {"isFirst", isFirst}});
}

void AnalyticsManager::ReportGameStartVsHuman(bool isFirst) {
    Report("game_start_human", {{"isFirst", isFirst}});
}

void AnalyticsManager::ReportPlayAgainVsAI(DravikModel::DifficultyLevel difficulty, bool isFirst) {
    Report("game_play_again_ai", {{"difficulty", LevelName(difficulty)}, {"isFirst", isFirst}});
}

void AnalyticsManager::ReportPlayAgainVsHuman(bool isFirst) {
    Report("game_play_again_human", {{"isFirst", isFirst}});
}

void AnalyticsManager::ReportHintClick(DravikModel::DifficultyLevel difficulty, int count) {
    // The count itself is not sent, only whether it is zero: 0 gives isEmpty true, 3 gives false.
    Report("hint_click", {{"difficulty", LevelName(difficulty)}, {"isEmpty", count == 0}});
}

void AnalyticsManager::ReportCancelClick(DravikModel::DifficultyLevel difficulty, int count) {
    // Follows the same rule as the hint event, so the two can be compared by level and isEmpty.
    Report("cancel_click", {{"difficulty", LevelName(difficulty)}, {"isEmpty", count == 0}});
}

void AnalyticsManager::ReportRateType(const std::string& type) {
    // The parameter has the same name as the event, but only the event name receives the platform
    // suffix.
    Report("rate_type", {{"rate_type", type}});
}

void AnalyticsManager::ReportShowStats(bool isMyStats) {
    Report("show_stats", {{"myStats", isMyStats}});
}

void AnalyticsManager::ReportShowLeaders() {
    Report("show_leaders");
}

void AnalyticsManager::ReportShowShop() {
    Report("show_shop");
}

void AnalyticsManager::ReportShowHistory() {
    Report("show_history");
}

void AnalyticsManager::ReportSaveHistory() {
    Report("save_history");
}

void AnalyticsManager::ReportSecondChance(DravikModel::DifficultyLevel difficulty) {
    Report("second_chance", {{"difficulty", LevelName(difficulty)}});
}

void AnalyticsManager::ReportFreeHint(bool success) {
    Report("free_hint", {{"success", success}});
}

void AnalyticsManager::ReportFreeCancel(bool success) {
    Report("free_cancel", {{"success", success}});
}

void AnalyticsManager::ReportToSite() {
    Report("to_site");
}

void AnalyticsManager::ReportDownloadPromo() {
    Report("download_promo");
}

void AnalyticsManager::ReportDownloadPromoLater() {
    Report("download_promo_later");
}

}  // namespace DravikGame
