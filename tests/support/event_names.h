#pragma once

#include <string>
#include <vector>

#include "engine/standins/analytics/analytics_service.h"

namespace DravikTest {

// An analytics service that keeps only the names of the events sent, in order.
class EventNames final : public Engine::AnalyticsService {
public:
    explicit EventNames(std::vector<std::string>& names) : names_(names) {}
    void SendEvent(const std::string& name) override { names_.push_back(name); }
    void SendEvent(const std::string& name, const Engine::AnalyticsParams&) override {
        names_.push_back(name);
    }

private:
    std::vector<std::string>& names_;
};

}  // namespace DravikTest
