/*
 * Holds the current analytics service: SetCurrent takes ownership and hands the previous one back
 * to the caller, while Current lends a plain pointer, null when none is set.
 */
#include "engine/analytics/analytics_service.h"

namespace Engine {
namespace {

std::unique_ptr<AnalyticsService>& CurrentSlot() {
    static std::unique_ptr<AnalyticsService> current;
    return current;
}

}  // namespace

AnalyticsService* AnalyticsService::Current() {
    return CurrentSlot().get();
}

std::unique_ptr<AnalyticsService> AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) {
    auto previous = std::move(CurrentSlot());
    CurrentSlot() = std::move(service);
    return previous;
}

}  // namespace Engine
