/*
 * Formats log lines, filters them by level and hands them to standard error. LogLine sends
 * warnings and errors through the repeat filter and the rest straight to Emit, which queues to the
 * LogWriter between StartLog and StopLog and writes directly otherwise. All of it shares the one
 * Log object.
 */
#include "ops/server_log.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

#include "ops/log_writer.h"
#include "ops/repeat_filter.h"

namespace DravikServer {
namespace {

constexpr std::size_t QUEUE_LINES = 16384;
constexpr auto REPEAT_WINDOW = std::chrono::seconds(10);

// In the order of LogLevel: the index is cast to the enum and back.
constexpr std::array<std::string_view, 4> LEVEL_NAMES = {"error", "warning", "info", "debug"};

void WriteToStandardError(std::string_view text) {
    while (!text.empty()) {
        // A write may take only part of the text; the loop goes on with the rest.
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0) return;  // nowhere left to report it
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The process's one log. The writer is replaced only by StartLog and StopLog, which run while no
// other thread logs; the filter is shared by the threads that report errors.
struct Log {
    std::atomic<int> threshold = static_cast<int>(LogLevel::Info);
    std::unique_ptr<LogWriter> writer;
    std::mutex filterMutex;
    RepeatFilter repeats{REPEAT_WINDOW};
    // Drops of writers already destroyed, so that the total survives StopLog.
    std::atomic<std::uint64_t> droppedBefore = 0;
};

Log& TheLog() {
    static Log log;
    return log;
}

void Emit(std::string line) {
    auto& log = TheLog();
    if (log.writer) {
        log.writer->Push(std::move(line));
    } else {
        line.push_back('\n');
        WriteToStandardError(line);
    }
}

}  // namespace

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (std::size_t i = 0; i < LEVEL_NAMES.size(); ++i) {
        if (LEVEL_NAMES[i] == name) return static_cast<LogLevel>(i);
    }
    return std::nullopt;
}

std::string_view LogLevelName(LogLevel level) {
    return LEVEL_NAMES[static_cast<std::size_t>(level)];
}

void StartLog(LogLevel threshold) {
    auto& log = TheLog();
    log.threshold = static_cast<int>(threshold);
    log.writer = std::make_unique<LogWriter>(QUEUE_LINES, WriteToStandardError);
}

void StopLog() {
    auto& log = TheLog();
    // The count must be read before the reset, which destroys the writer after it has written its
    // queue.
    if (log.writer) log.droppedBefore += log.writer->dropped();
    log.writer.reset();
}

bool LogEnabled(LogLevel level) {
    // A higher number means more detail: a threshold of Info (2) lets Error (0), Warning (1) and
    // Info through, not Debug (3).
    return static_cast<int>(level) <= TheLog().threshold;
}

void LogLine(LogLevel level, std::string_view text) {
    if (!LogEnabled(level)) return;
    const std::string prefix = IsoTime(std::chrono::system_clock::now()) + " " + std::string(LogLevelName(level)) + " ";
    if (level > LogLevel::Warning) {
        Emit(prefix + OneLine(text));
        return;
    }
    auto& log = TheLog();
    std::vector<std::string> lines;
    {
        // The lock covers the filter alone and is released before Emit, which may write to
        // standard error itself.
        const std::lock_guard lock(log.filterMutex);
        // The filter gets the text without its prefix; with the time in it, repeats would hardly
        // ever match.
        lines = log.repeats.Admit(OneLine(text), RepeatFilter::Clock::now());
    }
    for (auto& line : lines)
        Emit(prefix + line);
}

void LogRequestLine(std::string_view text) {
    if (!LogEnabled(LogLevel::Info)) return;
    Emit(IsoTime(std::chrono::system_clock::now()) + " " + std::string(text));
}

std::uint64_t DroppedLogLines() {
    const auto& log = TheLog();
    return log.droppedBefore + (log.writer ? log.writer->dropped() : 0);
}

std::string IsoTime(std::chrono::system_clock::time_point time) {
    const auto since = time.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count();
    const std::time_t whole = seconds.count();
    std::tm utc{};
    // gmtime_r fills the caller's own struct, so threads can format times at once, unlike gmtime
    // with its shared one.
    gmtime_r(&whole, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return out;
}

}  // namespace DravikServer
