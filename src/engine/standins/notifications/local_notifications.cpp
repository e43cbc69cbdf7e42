/*
 * Forwards to CurrentService, which holds the installed service; SetCurrent takes ownership of its
 * argument, while Current lends a plain pointer.
 */
#include "engine/standins/notifications/local_notifications.h"

#include "engine/base/current_service.h"

namespace Engine {

LocalNotifications* LocalNotifications::Current() {
    return CurrentService<LocalNotifications>::Get();
}

std::unique_ptr<LocalNotifications> LocalNotifications::SetCurrent(
    std::unique_ptr<LocalNotifications> service) {
    return CurrentService<LocalNotifications>::Set(std::move(service));
}

}  // namespace Engine
