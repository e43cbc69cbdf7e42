#pragma once

#include "engine/object/task.h"

namespace DravikGame::UI {

// The game server's hint and cancel counters of the web variants inside a social network, for the
// player who is signed in. The social bridge implements it and installs itself; the phone has none.
class ServerCounters {
public:
    virtual ~ServerCounters() = default;

    // Adds `updateVal` to the player's counter on the server; the answer is not inspected.
    virtual Engine::Task<> UpdateHintCount(int updateVal) = 0;
    virtual Engine::Task<> UpdateRevertsCount(int updateVal) = 0;

    // The counters, or none; not owned.
    static ServerCounters* Current() { return current_; }
    static void SetCurrent(ServerCounters* counters) { current_ = counters; }

private:
    static inline ServerCounters* current_ = nullptr;
};

}  // namespace DravikGame::UI
