#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/storage/data_folder.h"

namespace DravikGame {

// The player's save files in the data folder, one line of JSON each. Besides reading and writing it
// guards the player's data: a file that cannot be used is moved aside before anything can overwrite
// it, and a read-only store (for tools that only look) never changes the folder.
class SaveStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    static constexpr std::string_view MAIN_FILE = "save.dat";
    static constexpr std::string_view STATS_FILE = "stats.dat";
    static constexpr std::string_view HISTORY_FILE = "history.dat";
    static constexpr std::string_view CURR_GAME_FILE = "currGame.dat";

    explicit SaveStore(Engine::DataFolder folder, Access access = Access::ReadWrite);

    // The first line of the file; none when it does not exist. A file that exists but cannot be read
    // is set aside like a rejected one and reported as missing.
    std::optional<std::string> Read(std::string_view name);

    // For a file whose text was rejected: renames it to "<name>.corrupt-<time>". When that fails, the
    // file is left alone and this store never writes it, so the only copy survives for the player.
    void Reject(std::string_view name, std::string_view why);

    // Replaces the file atomically; a failure is logged and keeps the previous file.
    bool Write(std::string_view name, const std::string& line);

    const Engine::DataFolder& Folder() const { return folder_; }

private:
    Engine::DataFolder folder_;
    Access access_;
    std::set<std::string, std::less<>> keptAside_;  // rejected files that could not be moved
};

}  // namespace DravikGame
