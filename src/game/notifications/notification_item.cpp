/*
 * Reads the reminder settings from a JSON file and accepts them whole or not at all. A file that
 * can't be opened, a parse error and a time out of range each log a warning and give no setup.
 */
#include "game/notifications/notification_item.h"

#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "model/json/record_json.h"

namespace DravikModel {

std::optional<NotificationSetup> NotificationSetup::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Log::Warning("No reminder notifications: " + file.string() + " is missing");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = FromJson<NotificationSetup>(text.str());
    if (!parsed.ok()) {
        Engine::Log::Warning("No reminder notifications: " + file.string() + ": " + parsed.error);
        return std::nullopt;
    }
    const NotificationSetup& setup = *parsed.value;
    // Interval parts have no upper limit, but their sum must be positive: 0 h, 90 min, 0 s gives
    // 5400 and passes, while three zeros are refused. An empty message list also passes;
    // SetRandomNotification deals with it.
    const bool inRange =
        setup.fireTimeH >= 0 && setup.fireTimeH < 24 && setup.fireTimeM >= 0 && setup.fireTimeM < 60 &&
        setup.repeatIntervalH >= 0 && setup.repeatIntervalM >= 0 && setup.repeatIntervalS >= 0 &&
        setup.repeatIntervalH * 3600 + setup.repeatIntervalM * 60 + setup.repeatIntervalS > 0;
    if (!inRange) {
        Engine::Log::Warning("No reminder notifications: " + file.string() + " has a time out of range");
        return std::nullopt;
    }
    return parsed.value;
}

}  // namespace DravikModel
