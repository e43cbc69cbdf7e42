#pragma once

#include <string_view>

#include "engine/base/log.h"

namespace DravikServer {

// The engine log serves one thread; the server's worker threads write through this lock.
void LogLine(Engine::LogLevel level, std::string_view text);

}  // namespace DravikServer
