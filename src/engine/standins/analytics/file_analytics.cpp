#include "engine/standins/analytics/file_analytics.h"

#include "engine/base/device.h"
#include "engine/standins/analytics/analytics_event.h"

namespace Engine {

void FileAnalytics::SendEvent(const std::string& name, const AnalyticsParams& params) {
    // A line that cannot be written is dropped: the folder has logged why, and the game goes on.
    folder_.AppendLine(FILE_NAME, DumpJson(AnalyticsEventJson(name, params, Device::Current().Now())));
}

}  // namespace Engine
