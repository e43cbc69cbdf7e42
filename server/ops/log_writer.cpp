/*
 * Hands lines from many threads to one writing thread through a bounded queue. Push and the
 * destructor change the shared state under the mutex and then wake Run, which empties the queue in
 * batches and calls the sink without holding the lock, so a slow sink does not block Push.
 */
#include "ops/log_writer.h"

namespace DravikServer {

// The thread starts here and uses the other members at once, so thread_ must stay declared last.
LogWriter::LogWriter(std::size_t capacity, Sink sink)
    : capacity_(capacity), sink_(std::move(sink)), thread_([this] { Run(); }) {}

LogWriter::~LogWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_one();
    thread_.join();
}

bool LogWriter::Push(std::string line) {
    {
        const std::lock_guard lock(mutex_);
        if (lines_.size() >= capacity_) {
            ++dropped_;
            return false;
        }
        lines_.push_back(std::move(line));
    }
    ready_.notify_one();
    return true;
}

std::uint64_t LogWriter::dropped() const {
    const std::lock_guard lock(mutex_);
    return dropped_;
}

// Takes every queued line at once and writes them with one call of the sink, outside the lock.
void LogWriter::Run() {
    std::uint64_t reported = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        ready_.wait(lock, [this] { return stopping_ || !lines_.empty(); });
        std::deque<std::string> taken;
        taken.swap(lines_);
        const std::uint64_t dropped = dropped_;
        const bool stopping = stopping_;
        lock.unlock();
        std::string text;
        for (const auto& line : taken)
            text.append(line).push_back('\n');
        if (dropped != reported) {
            text += "log: " + std::to_string(dropped - reported) + " lines dropped, the log could not keep up\n";
            reported = dropped;
        }
        if (!text.empty()) sink_(text);
        lock.lock();
        // Lines may have arrived while the sink ran, so the thread leaves only once the queue is
        // empty.
        if (stopping && lines_.empty()) return;
    }
}

}  // namespace DravikServer
