/*
 * Keeps the process's current service in one owning static slot, empty until SetCurrent fills it;
 * replacing a service hands the previous one back, so the caller decides when it is destroyed.
 */
#include "engine/remote_config/remote_config_service.h"

namespace Engine {
namespace {

std::unique_ptr<RemoteConfigService>& CurrentSlot() {
    static std::unique_ptr<RemoteConfigService> current;
    return current;
}

}  // namespace

RemoteConfigService* RemoteConfigService::Current() {
    return CurrentSlot().get();
}

std::unique_ptr<RemoteConfigService> RemoteConfigService::SetCurrent(
    std::unique_ptr<RemoteConfigService> service) {
    auto previous = std::move(CurrentSlot());
    CurrentSlot() = std::move(service);
    return previous;
}

}  // namespace Engine
