#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace DravikServer {

// Lines handed over by any thread and written by a thread of its own. The queue holds at most
// `capacity` lines: a line that finds it full is dropped and counted, so that a slow log never holds
// up a request. The writer reports the drops it has seen in a line of its own.
class LogWriter {
public:
    // Receives the text of one or more whole lines, each ending in "\n".
    using Sink = std::function<void(std::string_view lines)>;

    LogWriter(std::size_t capacity, Sink sink);
    // Writes what is queued, then stops the thread.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Queues one line (without its "\n"); false when it was dropped.
    bool Push(std::string line);

    std::uint64_t dropped() const;

private:
    void Run();

    const std::size_t capacity_;
    Sink sink_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> lines_;
    std::uint64_t dropped_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace DravikServer
