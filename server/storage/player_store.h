#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace DravikServer {

// Every player starts with this many hints and this many cancels.
inline constexpr std::int32_t START_COUNTER_VALUE = 3;

enum class Counter { Hints, Reverts };

// The four texts of one upload; a text that was not sent is absent and keeps its stored value.
struct PlayerUpload {
    std::optional<std::string> gdata;
    std::optional<std::string> curgame;
    std::optional<std::string> history;
    std::optional<std::string> stats;
    // The rating inside `stats`, when stats were sent; it places the player on the leaderboard.
    std::optional<std::int32_t> rating;
};

// The texts the server holds for a player who has uploaded at least once ("" for a text never sent).
struct StoredPlayer {
    std::string gdata;
    std::string curgame;
    std::string history;
    std::string stats;
};

struct LeaderEntry {
    std::int64_t uid = 0;
    std::int32_t rating = 0;
};

// Raised when the database cannot answer; the message never holds a stored text.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The players' data. Implementations are safe to call from many threads at once, and every change
// is one atomic statement, so concurrent requests never lose an update.
class PlayerStore {
public:
    virtual ~PlayerStore() = default;

    // None when the player has never uploaded.
    virtual std::optional<StoredPlayer> LoadPlayer(std::int64_t uid) = 0;
    virtual void SavePlayer(std::int64_t uid, const PlayerUpload& upload) = 0;

    // The counter's value; START_COUNTER_VALUE for a player the server does not know.
    virtual std::int32_t ReadCounter(std::int64_t uid, Counter counter) = 0;
    // Adds `delta` and yields the new value, or none (and no change) when it would go below 0.
    virtual std::optional<std::int32_t> ChangeCounter(std::int64_t uid, Counter counter,
                                                      std::int32_t delta) = 0;

    // At most `count` players with a rating, best first; equal ratings by ascending uid.
    virtual std::vector<LeaderEntry> TopRatings(int count) = 0;

    // Throws StoreError when the database does not answer.
    virtual void Ping() = 0;
};

}  // namespace DravikServer
