#pragma once

#include <functional>

#include "engine/base/json.h"
#include "engine/standins/analytics/analytics_service.h"

namespace Engine {

// The headless analytics service: every event goes to `record` as {"name", "params"}, for the
// script's `state` lines.
class RecordingAnalytics final : public AnalyticsService {
public:
    using Json = Engine::Json;
    explicit RecordingAnalytics(std::function<void(Json)> record) : record_(std::move(record)) {}

    void SendEvent(const std::string& name) override { SendEvent(name, {}); }
    void SendEvent(const std::string& name, const AnalyticsParams& params) override;

private:
    std::function<void(Json)> record_;
};

}  // namespace Engine
