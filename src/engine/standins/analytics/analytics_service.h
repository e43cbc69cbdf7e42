#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// A parameter value of an analytics event: text or flag.
using AnalyticsValue = std::variant<std::string, bool>;
// Parameters in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service: named custom events, bare or with parameters. Sending is fire and forget;
// a service that fails keeps that to itself.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendEvent(const std::string& name, const AnalyticsParams& params) = 0;

    // The service the app installed; none until then, and events go nowhere.
    static AnalyticsService* Current();
    // Returns the previous service.
    static std::unique_ptr<AnalyticsService> SetCurrent(std::unique_ptr<AnalyticsService> service);
};

}  // namespace Engine
