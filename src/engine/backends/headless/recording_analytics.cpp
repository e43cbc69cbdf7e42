/*
 * Turns an event's typed parameters into one JSON object and passes it on with the event's name,
 * storing nothing itself.
 */
#include "engine/backends/headless/recording_analytics.h"

namespace Engine {

void RecordingAnalytics::SendEvent(const std::string& name, const AnalyticsParams& params) {
    Json values = Json::object();
    for (const auto& [key, value] : params)
        values[key] = std::visit([](const auto& v) { return Json(v); }, value);
    record_({{"name", name}, {"params", std::move(values)}});
}

}  // namespace Engine
