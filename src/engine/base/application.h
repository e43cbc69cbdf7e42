#pragma once

#include <string>

namespace Engine {

// What the application knows about itself; the app shell fills it in at start-up.
struct Application {
    static inline std::string version = "0.0.0";
    // The package identifier used in store links.
    static inline std::string identifier = "org.dravik.game";
};

}  // namespace Engine
