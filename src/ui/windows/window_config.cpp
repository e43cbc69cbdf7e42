/*
 * Fills the two keyed tables of a window configuration, creating each on its first entry, and
 * writes the data table to the log for the builder.
 */
#include "ui/windows/window_config.h"

#include "engine/base/log.h"

namespace DravikGame::UI {

void WindowConfig::AddWindowData(const std::string& key, WindowValue value) {
    if (!wData) wData.emplace();
    // The value goes in as a copy, because a key already present still needs it for the assignment
    // below.
    auto [it, added] = wData->try_emplace(key, value);
    if (added) return;
    it->second = std::move(value);
    Engine::Log::Warning("Key " + key + " already present in window data! Rewriting.");
}

void WindowConfig::AddWindowCallback(const std::string& key, WindowCallback callback) {
    if (!cData) cData.emplace();
    auto [it, added] = cData->try_emplace(key, callback);
    if (added) return;
    it->second = std::move(callback);
    Engine::Log::Warning("Key " + key + " already present in window callbacks! Rewriting.");
}

std::string WindowConfigBuilder::ToString() const {
    if (currConfig.wData)
        for (const auto& [key, value] : *currConfig.wData)
            Engine::Log::Warning(key + " " + value.Text());
    return "DravikGame.UI.WindowConfigBuilder";
}

}  // namespace DravikGame::UI
