#include "model/data/save_store.h"

#include "engine/base/log.h"

namespace DravikGame {

SaveStore::SaveStore(Engine::DataFolder folder, Access access)
    : folder_(std::move(folder)), access_(access) {}

std::optional<std::string> SaveStore::Read(std::string_view name) {
    if (!folder_.Exists(name)) return std::nullopt;
    auto line = folder_.ReadFirstLine(name);
    if (!line) Reject(name, "it cannot be read");
    return line;
}

void SaveStore::Reject(std::string_view name, std::string_view why) {
    const std::string file(name);
    if (access_ == Access::ReadOnly) {
        Engine::Log::Warning(file + " is not usable: " + std::string(why));
        return;
    }
    if (const auto aside = folder_.MoveAside(name, "corrupt")) {
        Engine::Log::Warning(file + " is not usable (" + std::string(why) + "); kept as " +
                             aside->filename().string());
    } else {
        keptAside_.insert(file);
        Engine::Log::Error(file + " is not usable (" + std::string(why) +
                           ") and could not be moved aside; it will not be overwritten");
    }
}

bool SaveStore::Write(std::string_view name, const std::string& line) {
    if (access_ == Access::ReadOnly) return false;
    if (keptAside_.contains(name)) {
        Engine::Log::Warning("Not saving " + std::string(name) +
                             ": the file that could not be read is kept as it is");
        return false;
    }
    return folder_.WriteLine(name, line);
}

}  // namespace DravikGame
