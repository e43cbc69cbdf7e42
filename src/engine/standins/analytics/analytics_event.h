#pragma once

#include <chrono>
#include <string>

#include "engine/base/json.h"
#include "engine/standins/analytics/analytics_service.h"

namespace Engine {

// One event as the services write it down: {"time", "name", "params"}, the time in UTC (ISO 8601 with
// milliseconds) and the parameters in their order ({} for a bare event).
Json AnalyticsEventJson(const std::string& name, const AnalyticsParams& params,
                        std::chrono::system_clock::time_point time);

}  // namespace Engine
