/*
 * Keeps the installed service in CurrentService; SetCurrent takes ownership of the new one and
 * hands the previous one to the caller.
 */
#include "engine/standins/remote_config/remote_config_service.h"

#include "engine/base/current_service.h"

namespace Engine {

RemoteConfigService* RemoteConfigService::Current() {
    return CurrentService<RemoteConfigService>::Get();
}

std::unique_ptr<RemoteConfigService> RemoteConfigService::SetCurrent(
    std::unique_ptr<RemoteConfigService> service) {
    return CurrentService<RemoteConfigService>::Set(std::move(service));
}

}  // namespace Engine
