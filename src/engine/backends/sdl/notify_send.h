#pragma once

#include <vector>

#include "engine/standins/notifications/local_notifications.h"

namespace Engine {

// Shows notifications on the Linux desktop with notify-send (from libnotify-bin), started without a
// shell: the texts are arguments of their own.
class NotifySend {
public:
    NotifySend() = default;
    NotifySend(const NotifySend&) = delete;
    NotifySend& operator=(const NotifySend&) = delete;

    // False when notify-send could not be started (it is not installed).
    bool Show(const Notification& notification);

private:
    std::vector<int> children_;
};

}  // namespace Engine
