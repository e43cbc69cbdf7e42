#pragma once

#include <optional>
#include <string>

#include "engine/standins/analytics/analytics_service.h"
#include "records/enums.h"

namespace DravikGame {

// The usage events of the game. Every name carries the platform's suffix ("_android", "_vk", "_ok" or
// "_web"), so that one analytics project holds the variants apart. Reporting never affects the game.
class AnalyticsManager {
public:
    static std::string PlatformSuffix();

    // Sends the event with its parameters, or bare when there are none.
    static void ReportEvent(const std::string& eventName, const std::optional<Engine::AnalyticsParams>& data);

    static void ReportAppOpened();
    static void ReportGameStartVsAI(DravikModel::DifficultyLevel difficulty, bool isFirst);
    static void ReportGameStartVsHuman(bool isFirst);
    static void ReportPlayAgainVsAI(DravikModel::DifficultyLevel difficulty, bool isFirst);
    static void ReportPlayAgainVsHuman(bool isFirst);
    static void ReportHintClick(DravikModel::DifficultyLevel difficulty, int count);
    static void ReportCancelClick(DravikModel::DifficultyLevel difficulty, int count);
    static void ReportRateType(const std::string& type);
    static void ReportShowStats(bool isMyStats);
    static void ReportShowLeaders();
    static void ReportShowShop();
    static void ReportShowHistory();
    static void ReportSaveHistory();
    static void ReportSecondChance(DravikModel::DifficultyLevel difficulty);
    static void ReportFreeHint(bool success);
    static void ReportFreeCancel(bool success);
    static void ReportToSite();
    static void ReportDownloadPromo();
    static void ReportDownloadPromoLater();
};

}  // namespace DravikGame
