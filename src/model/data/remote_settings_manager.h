#pragma once

#include "engine/standins/remote_config/remote_config_service.h"

namespace DravikGame {

class GData;

// Fetches the remote tuning values at start and stages them in the player data, where they become
// active at the next start (UpdateFromRemoteSettings).
class RemoteSettingsManager {
public:
    // Subscribes to the service's events and starts a fetch. Without a service the remote settings
    // keep their values.
    static void Init(GData& data,
                     Engine::RemoteConfigService* service = Engine::RemoteConfigService::Current());
    static void DeInit();

    // The service's completion handler: stages the values of a fresh answer from the server.
    static void RemoteSettingsDownloaded(bool fromServer, bool settingsChanged, int code);
    // The service's update handler: stages the fetched values and saves the main data.
    static void RemoteSettingsUpdated();

private:
    static inline GData* data_ = nullptr;
    static inline Engine::RemoteConfigService* service_ = nullptr;
    static inline Engine::Subscription updated_;
    static inline Engine::Subscription completed_;
};

}  // namespace DravikGame
