/*
 * Passes lines to the engine log under one mutex shared by all callers.
 */
#include "api/server_log.h"

#include <mutex>

namespace DravikServer {

void LogLine(Engine::LogLevel level, std::string_view text) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    Engine::Log::Write(level, text);
}

}  // namespace DravikServer
