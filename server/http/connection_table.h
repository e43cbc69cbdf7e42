#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace DravikServer {

// Where a connection is in its request cycle.
enum class ConnectionPhase {
    Idle,     // kept alive, waiting for the next request
    Head,     // receiving a request's head
    Body,     // receiving an admitted request's body
    Busy,     // the request is answered
    Closing,  // reading what a refused client still sends, before closing
};

// What the table can do to a connection, from any thread.
class TrackedConnection {
public:
    virtual ~TrackedConnection() = default;
    // Closes it now.
    virtual void Close() = 0;
    // Closes it unless a request is in flight, whose answer is then the last.
    virtual void CloseWhenIdle() = 0;
};

// The open connections of the server and the phase each is in, so that the server can keep their
// number under a cap: when it is reached, the connection idle the longest goes first, then the one
// whose head has been arriving the longest (the slowest sender). Busy connections are never chosen.
class ConnectionTable {
public:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        std::weak_ptr<TrackedConnection> connection;
        ConnectionPhase phase = ConnectionPhase::Idle;
        Clock::time_point since;
    };
    using Handle = std::list<Entry>::iterator;

    Handle Add(std::weak_ptr<TrackedConnection> connection, Clock::time_point now = Clock::now());
    void Remove(Handle handle);
    void SetPhase(Handle handle, ConnectionPhase phase, Clock::time_point now = Clock::now());

    std::size_t size() const;

    // The connection to close to make room for another, marked as closing so that it is not chosen
    // twice; none when every one is busy.
    std::shared_ptr<TrackedConnection> TakeVictim(Clock::time_point now = Clock::now());

    std::vector<std::shared_ptr<TrackedConnection>> All() const;

private:
    mutable std::mutex mutex_;
    std::list<Entry> entries_;
};

}  // namespace DravikServer
