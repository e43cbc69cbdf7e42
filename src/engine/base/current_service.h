#pragma once

#include <memory>
#include <utility>

namespace Engine {

// The process-wide instance of a platform service that the app installs (remote configuration,
// analytics): none until installed.
template <class Service>
class CurrentService {
public:
    static Service* Get() { return Slot().get(); }

    // Returns the previous service.
    static std::unique_ptr<Service> Set(std::unique_ptr<Service> service) {
        auto previous = std::move(Slot());
        Slot() = std::move(service);
        return previous;
    }

private:
    static std::unique_ptr<Service>& Slot() {
        static std::unique_ptr<Service> current;
        return current;
    }
};

}  // namespace Engine
