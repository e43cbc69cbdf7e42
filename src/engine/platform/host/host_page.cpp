/*
 * Holds the one installed page and hands its queued messages to the scene. Dispatch looks up each
 * message's object in the world and offers the message to the enabled receivers on it, warning
 * when none takes it. Current can return a reference because the slot gets an inert page whenever
 * null is installed.
 */
#include "engine/platform/host/host_page.h"

#include "engine/base/log.h"
#include "engine/object/world.h"

namespace Engine {
namespace {

std::unique_ptr<HostPage>& Slot() {
    static std::unique_ptr<HostPage> current = std::make_unique<HostPage>();
    return current;
}

// Delivers one message; false when nobody took it.
bool Deliver(World& world, const HostMessage& message) {
    GameObject* object = world.FindObject(message.object);
    if (!object) return false;
    bool taken = false;
    // A receiver may add or remove components of its object: walk a copy.
    for (const auto& component : std::vector(object->components())) {
        auto* receiver = dynamic_cast<HostMessageReceiver*>(component.get());
        // Later receivers still get a message that an earlier one took.
        if (receiver && component->enabled() && receiver->OnHostMessage(message.method, message.argument))
            taken = true;
    }
    return taken;
}

}  // namespace

std::optional<std::string> HostPage::Call(std::string_view, const std::vector<std::string>&) {
    return std::nullopt;
}

void HostPage::Dispatch(World& world) {
    // Empties the queue first, so that a receiver may post without disturbing the loop.
    const std::vector<HostMessage> messages = std::exchange(pending_, {});
    for (const HostMessage& message : messages) {
        if (!Deliver(world, message))
            Log::Warning("The host page called " + message.object + "." + message.method +
                         ", which no shown object has");
    }
}

HostPage& HostPage::Current() {
    return *Slot();
}

std::unique_ptr<HostPage> HostPage::SetCurrent(std::unique_ptr<HostPage> page) {
    auto previous = std::move(Slot());
    Slot() = page ? std::move(page) : std::make_unique<HostPage>();
    return previous;
}

}  // namespace Engine
