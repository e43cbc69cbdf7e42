#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/standins/analytics/analytics_service.h"

namespace Engine {

// One event as the services write it down: {"time", "name", "params"}, the time in UTC (ISO 8601 with
// milliseconds) and the parameters in their order ({} for a bare event).
nlohmann::ordered_json AnalyticsEventJson(const std::string& name, const AnalyticsParams& params,
                                          std::chrono::system_clock::time_point time);

// Compact one-line text; invalid UTF-8 in a string is replaced rather than thrown over.
std::string DumpAnalyticsJson(const nlohmann::ordered_json& value);

}  // namespace Engine
