#pragma once

#include <functional>

#include "game/windows/window_config.h"

namespace DravikGame::UI {

// What the game and the services ask of the window manager. The manager belongs to the views above
// them, so they reach it through this interface: the manager installs a locator when it is created,
// and until then (or while it shuts down) there is none.
class IWindowsManager {
public:
    virtual ~IWindowsManager() = default;

    // Opens the window of the data's type; at most one window of a type is open.
    virtual void ShowWindow(const WindowConfig& cfg) = 0;
    // Closes the open window of the type, if any, without its close callback.
    virtual void HideWindow(WindowType type) = 0;
    virtual bool AnyWindowOpen() const = 0;

    // The manager, or none.
    static IWindowsManager* Instance() { return locator_ ? locator_() : nullptr; }
    static void SetLocator(std::function<IWindowsManager*()> locator) { locator_ = std::move(locator); }

private:
    static inline std::function<IWindowsManager*()> locator_;
};

// The window manager's operations, doing nothing without a manager (a scene without windows, an
// app shutting down).
namespace Windows {

inline void Show(const WindowConfig& cfg) {
    if (IWindowsManager* windows = IWindowsManager::Instance()) windows->ShowWindow(cfg);
}

inline void Hide(WindowType type) {
    if (IWindowsManager* windows = IWindowsManager::Instance()) windows->HideWindow(type);
}

inline bool AnyOpen() {
    IWindowsManager* windows = IWindowsManager::Instance();
    return windows && windows->AnyWindowOpen();
}

}  // namespace Windows
}  // namespace DravikGame::UI
