/*
 * Keeps a mutex-guarded list with one entry per connection and picks the connection to give up
 * when room is needed. Entries hold weak pointers, so the table keeps no connection alive; callers
 * get shared pointers and act on them once the lock is released.
 */
#include "http/connection_table.h"

namespace DravikServer {

ConnectionTable::Handle ConnectionTable::Add(std::weak_ptr<TrackedConnection> connection, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    // The list iterator is the handle: it stays valid while other entries come and go, until
    // Remove erases its own.
    return entries_.insert(entries_.end(), Entry{std::move(connection), ConnectionPhase::Idle, now});
}

void ConnectionTable::Remove(Handle handle) {
    const std::lock_guard lock(mutex_);
    entries_.erase(handle);
}

void ConnectionTable::SetPhase(Handle handle, ConnectionPhase phase, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    handle->phase = phase;
    handle->since = now;
}

std::size_t ConnectionTable::size() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

std::shared_ptr<TrackedConnection> ConnectionTable::TakeVictim(Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    // One full pass per phase, so a connection idle for 1 s goes before one whose head has been
    // arriving for 9 s.
    for (const auto phase : {ConnectionPhase::Idle, ConnectionPhase::Head}) {
        Entry* oldest = nullptr;
        for (auto& entry : entries_) {
            if (entry.phase == phase && (oldest == nullptr || entry.since < oldest->since) &&
                !entry.connection.expired())
                oldest = &entry;
        }
        if (oldest == nullptr) continue;
        // The last owner may let go after the expired() test, so lock() can still fail; the search
        // then moves on to the next phase.
        if (auto connection = oldest->connection.lock()) {
            oldest->phase = ConnectionPhase::Closing;
            oldest->since = now;
            return connection;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<TrackedConnection>> ConnectionTable::All() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<TrackedConnection>> all;
    for (const auto& entry : entries_) {
        if (auto connection = entry.connection.lock()) all.push_back(std::move(connection));
    }
    return all;
}

}  // namespace DravikServer
