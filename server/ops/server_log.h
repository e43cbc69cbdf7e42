#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace DravikServer {

enum class LogLevel { Error, Warning, Info, Debug };

// "error", "warning", "info" or "debug".
std::optional<LogLevel> ParseLogLevel(std::string_view name);
std::string_view LogLevelName(LogLevel level);

// The server's log on standard error, one line per call, each starting with its time. Until StartLog
// runs (while the settings are read) lines are written at once; from then on a thread of its own
// writes them, so that no request ever waits for the log.
void StartLog(LogLevel threshold);
// Writes what is queued; later lines are written at once again.
void StopLog();

bool LogEnabled(LogLevel level);

// "<time> <level> <text>". The text becomes one line (line breaks and other control bytes are
// replaced); warnings and errors that repeat within seconds are counted instead of written.
void LogLine(LogLevel level, std::string_view text);

// An info line as it is, after its time: the request lines, which carry their own fields.
void LogRequestLine(std::string_view text);

// Lines the queue had no room for since the start.
std::uint64_t DroppedLogLines();

// "2024-05-01T12:00:00.123Z".
std::string IsoTime(std::chrono::system_clock::time_point time);

// The text with every control byte shown as "?" (line breaks and tabs as spaces): no value that
// reaches the log can forge a line of its own.
std::string OneLine(std::string_view text);

}  // namespace DravikServer
