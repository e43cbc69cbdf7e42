/*
 * Turns one analytics event into a JSON object, with its time written as UTC text.
 */
#include "engine/standins/analytics/analytics_event.h"

#include <cstdio>
#include <ctime>

namespace Engine {
namespace {

std::string IsoUtc(std::chrono::system_clock::time_point t) {
    // Seconds and fraction both come from this value, so they agree: 1500 ms after the epoch gives
    // 1970-01-01T00:00:01 and .500Z.
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(t);
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(ms));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[40];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    const auto millis = (ms.time_since_epoch() % std::chrono::seconds(1)).count();
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
    return std::string(buffer, n) + fraction;
}

}  // namespace

Json AnalyticsEventJson(const std::string& name, const AnalyticsParams& params,
                        std::chrono::system_clock::time_point time) {
    Json event;
    event["time"] = IsoUtc(time);
    event["name"] = name;
    // Created before the loop so that an event without parameters still has an object here. A
    // parameter name that occurs twice keeps its last value.
    event["params"] = Json::object();
    // A named pair, not a structured binding: clang 14 (the browser build) cannot capture those.
    for (const auto& param : params)
        std::visit([&](const auto& v) { event["params"][param.first] = v; }, param.second);
    return event;
}

}  // namespace Engine
