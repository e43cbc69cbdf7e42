#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines go to every registered sink; the console sink (standard error) is on by
// default and can be switched off by tools whose standard streams carry data.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleEnabled(bool enabled);

    // False when no line would reach anybody: lets hot paths skip building diagnostic text.
    static bool IsEnabled();

    static std::string_view LevelName(LogLevel level);
};

}  // namespace Engine
