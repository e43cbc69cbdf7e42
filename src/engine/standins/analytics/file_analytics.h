#pragma once

#include "engine/platform/storage/data_folder.h"
#include "engine/standins/analytics/analytics_service.h"

namespace Engine {

// Appends each event as one JSON line {"time", "name", "params"} to analytics.jsonl in the data
// folder: the time in UTC (ISO 8601 with milliseconds) and the parameters in their order ({} for a
// bare event). A line that cannot be written is dropped.
class FileAnalytics : public AnalyticsService {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    explicit FileAnalytics(DataFolder folder) : folder_(std::move(folder)) {}

    void SendEvent(const std::string& name) override { SendEvent(name, {}); }
    void SendEvent(const std::string& name, const AnalyticsParams& params) override;

private:
    DataFolder folder_;
};

}  // namespace Engine
