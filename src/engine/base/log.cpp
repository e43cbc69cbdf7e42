/*
 * Sends each line to standard error while the console is on, then to the sinks in the order they
 * were added. The level methods all go through Write, and the sink list, id counter and console
 * switch are process-wide.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct Registered {
    int id;
    Log::Sink sink;
};

// Built on first use, so sinks can be added even during static initialization.
std::vector<Registered>& Sinks() {
    static std::vector<Registered> sinks;
    return sinks;
}

int nextId = 1;
bool consoleEnabled = true;

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (consoleEnabled) {
        // A string_view need not end in a null, so the precision bounds what is printed.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()),
                     LevelName(level).data(), static_cast<int>(message.size()), message.data());
    }
    if (Sinks().empty()) return;
    // A sink may add or remove sinks while it runs; iterate over a snapshot.
    const auto snapshot = Sinks();
    // A sink removed during this loop still receives the current line.
    for (const auto& registered : snapshot)
        registered.sink(level, message);
}

int Log::AddSink(Sink sink) {
    Sinks().push_back({nextId, std::move(sink)});
    return nextId++;
}

void Log::RemoveSink(int id) {
    std::erase_if(Sinks(), [id](const Registered& r) { return r.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    consoleEnabled = enabled;
}

bool Log::IsEnabled() {
    return consoleEnabled || !Sinks().empty();
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumeration.
    return "info";
}

}  // namespace Engine
