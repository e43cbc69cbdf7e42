#include "engine/backends/headless/recording_analytics.h"

namespace Engine {

void RecordingAnalytics::SendEvent(const std::string& name, const AnalyticsParams& params) {
    Json values = Json::object();
    for (const auto& [key, value] : params)
        std::visit([&values, &key](const auto& v) { values[key] = v; }, value);
    record_({{"name", name}, {"params", std::move(values)}});
}

}  // namespace Engine
