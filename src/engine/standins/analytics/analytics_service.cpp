/*
 * Reaches the installed service through CurrentService; callers of Current must check for null
 * before sending.
 */
#include "engine/standins/analytics/analytics_service.h"

#include "engine/base/current_service.h"

namespace Engine {

AnalyticsService* AnalyticsService::Current() {
    return CurrentService<AnalyticsService>::Get();
}

std::unique_ptr<AnalyticsService> AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) {
    return CurrentService<AnalyticsService>::Set(std::move(service));
}

}  // namespace Engine
